#include "platform/sound/sound.h"

namespace brisquel {

// Built without a sound library: nothing is ever played.
bool playSoundFile(const std::string&) {
    return false;
}

}  // namespace brisquel
