#include "engine/screen_type.h"

namespace brisquel {

std::atomic<int> screenType{0};

}  // namespace brisquel
