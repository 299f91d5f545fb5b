#include "ui/dialogs/sound_icons.h"

#include "resources/art/art.h"
#include "ui/dialogs/icon_pixmap.h"

namespace brisquel {

QIcon soundPlayIcon;
QIcon soundBrowseIcon;

void LoadSoundIcons() {
    if (soundPlayIcon.isNull()) soundPlayIcon = QIcon(iconPixmap(art::kPlayIcon));
    if (soundBrowseIcon.isNull()) soundBrowseIcon = QIcon(iconPixmap(art::kFolderIcon));
}

}  // namespace brisquel
