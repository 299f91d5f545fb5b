/*
 * Decides from the environment alone; an empty WAYLAND_DISPLAY counts as unset and leaves the
 * answer to XDG_SESSION_TYPE.
 */
#include "platform/session.h"

#include <cstdlib>
#include <cstring>

namespace brisquel::platform {

bool waylandSession() {
    const char* display = std::getenv("WAYLAND_DISPLAY");
    if (display && *display) return true;
    const char* type = std::getenv("XDG_SESSION_TYPE");
    return type && std::strcmp(type, "wayland") == 0;
}

}  // namespace brisquel::platform
