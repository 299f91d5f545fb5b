#pragma once

#include <QIcon>

namespace brisquel {

// The icons of the options dialog's sound buttons: a red triangle pointing right (play) and an
// open folder (browse), 16 x 16.
extern QIcon soundPlayIcon;
extern QIcon soundBrowseIcon;

// Loads both icons unless they are loaded already. Needs the application object.
void LoadSoundIcons();

}  // namespace brisquel
