#include "ui/dialogs/sound_icons.h"

#include "resources/art/art.h"
#include "ui/dialogs/art_pixmap.h"

namespace brisquel {

QIcon soundPlayIcon;
QIcon soundBrowseIcon;

void LoadSoundIcons() {
    if (soundPlayIcon.isNull()) soundPlayIcon = QIcon(artIcon(art::kPlayIcon));
    if (soundBrowseIcon.isNull()) soundBrowseIcon = QIcon(artIcon(art::kFolderIcon));
}

}  // namespace brisquel
