#pragma once

#include <QIcon>

namespace brisquel {

// The icons of the options dialog's sound buttons: a red triangle pointing right (play) and an
// open folder (browse), 16 x 16.
struct SoundIcons {
    QIcon play;
    QIcon browse;
};

// Loads both icons. Needs the application object.
SoundIcons loadSoundIcons();

}  // namespace brisquel
