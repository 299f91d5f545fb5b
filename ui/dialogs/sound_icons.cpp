/*
 * Wraps two built-in pictures as icons, in the order of the struct's fields.
 */
#include "ui/dialogs/sound_icons.h"

#include "resources/art/art.h"
#include "ui/dialogs/icon_pixmap.h"

namespace brisquel {

SoundIcons loadSoundIcons() {
    return {QIcon(iconPixmap(art::kPlayIcon)), QIcon(iconPixmap(art::kFolderIcon))};
}

}  // namespace brisquel
