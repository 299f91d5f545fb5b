#include "platform/session.h"

#include <cstdlib>
#include <cstring>

namespace brisquel::platform {

namespace {
bool seesWaylandWindows = false;
}

bool waylandSession() {
    const char* display = std::getenv("WAYLAND_DISPLAY");
    if (display && *display) return true;
    const char* type = std::getenv("XDG_SESSION_TYPE");
    return type && std::strcmp(type, "wayland") == 0;
}

bool desktopSeesWaylandWindows() {
    return seesWaylandWindows;
}

void setDesktopSeesWaylandWindows(bool sees) {
    seesWaylandWindows = sees;
}

}  // namespace brisquel::platform
