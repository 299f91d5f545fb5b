#include "platform/open_desktop.h"

#include "platform/session.h"
#ifdef BRISQUEL_HAVE_WLROOTS
#include "platform/wayland/wlroots_desktop.h"
#endif
#ifdef BRISQUEL_HAVE_X11
#include "platform/x11/x11_desktop.h"
#endif

namespace brisquel::platform {

std::unique_ptr<Desktop> openDesktop() {
    setDesktopSeesWaylandWindows(false);
#ifdef BRISQUEL_HAVE_WLROOTS
    if (waylandSession()) {
        if (auto desktop = WlrootsDesktop::create()) {
            setDesktopSeesWaylandWindows(true);
            return desktop;
        }
    }
#endif
#ifdef BRISQUEL_HAVE_X11
    if (auto desktop = X11Desktop::create()) return desktop;
#endif
    return nullptr;
}

}  // namespace brisquel::platform
