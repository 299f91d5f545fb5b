#include "platform/open_desktop.h"

#include "platform/native_desktop.h"
#include "platform/session.h"
#ifdef BRISQUEL_HAVE_WLROOTS
#include "platform/wayland/wlroots_desktop.h"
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
    return openNativeDesktop();
}

}  // namespace brisquel::platform
