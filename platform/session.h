#pragma once

#include <string>

namespace brisquel::platform {

// True when the process runs inside a Wayland session: $WAYLAND_DISPLAY is set, or
// $XDG_SESSION_TYPE is "wayland".
bool waylandSession();

// Whether the desktop in use lists the windows of native Wayland programs. The X11 desktop
// sees only programs that run through X11, so in a Wayland session a browser running as a
// Wayland program is out of its sight. The start-up sets this when it picks a Wayland desktop.
bool desktopSeesWaylandWindows();
void setDesktopSeesWaylandWindows(bool sees);

// Why the start-up fell back to a desktop that may not see the game, in plain words for the
// user (the desktop refused its permission, no portal answered); empty when it did not.
std::string desktopNotice();
void setDesktopNotice(std::string notice);

}  // namespace brisquel::platform
