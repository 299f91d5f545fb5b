#include "ui/dialogs/sound_icons.h"

#include "resources/art/art.h"
#include "ui/dialogs/icon_pixmap.h"

namespace brisquel {

SoundIcons LoadSoundIcons() {
    return {QIcon(iconPixmap(art::kPlayIcon)), QIcon(iconPixmap(art::kFolderIcon))};
}

}  // namespace brisquel
