#include "platform/session.h"

#include <cstdlib>
#include <cstring>
#include <utility>

namespace brisquel::platform {

namespace {
bool seesWaylandWindows = false;
std::string noticeText;
}  // namespace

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

std::string desktopNotice() {
    return noticeText;
}

void setDesktopNotice(std::string notice) {
    noticeText = std::move(notice);
}

}  // namespace brisquel::platform
