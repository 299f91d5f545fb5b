#pragma once

#include <string>

namespace brisquel::platform {

// True when the process runs inside a Wayland session: $WAYLAND_DISPLAY is set, or
// $XDG_SESSION_TYPE is "wayland".
bool waylandSession();

}  // namespace brisquel::platform
