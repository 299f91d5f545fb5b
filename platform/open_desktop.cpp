#include "platform/open_desktop.h"

#include "platform/native_desktop.h"
#include "platform/session.h"
#ifdef BRISQUEL_HAVE_WLROOTS
#include "platform/wayland/wlroots_desktop.h"
#endif
#ifdef BRISQUEL_HAVE_KWIN
#include "platform/kwin/kwin_desktop.h"
#endif
#ifdef BRISQUEL_HAVE_PORTAL
#include "platform/portal/portal_desktop.h"
#endif

namespace brisquel::platform {

std::unique_ptr<Desktop> openDesktop([[maybe_unused]] const std::string& programFolder) {
#ifdef BRISQUEL_HAVE_WLROOTS
    if (waylandSession()) {
        if (auto desktop = WlrootsDesktop::create()) return desktop;
    }
#endif
#ifdef BRISQUEL_HAVE_KWIN
    // KDE Plasma: KWin lists its windows and casts one window alone to the programs it trusts.
    if (waylandSession()) {
        if (auto desktop = KWinDesktop::create()) return desktop;
    }
#endif
#ifdef BRISQUEL_HAVE_PORTAL
    // Other Wayland desktops (GNOME, KDE) through the desktop portal. The user answers the
    // desktop's dialog while the program runs; a refusal hands over to the X11 desktop.
    if (waylandSession()) {
        std::string folder = programFolder;
        if (!folder.empty() && folder.back() != '/') folder += '/';
        return PortalDesktop::start(folder + "portal-restore-token",
                                    [] { return openNativeDesktop(); });
    }
#endif
    return openNativeDesktop();
}

}  // namespace brisquel::platform
