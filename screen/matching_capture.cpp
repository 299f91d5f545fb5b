#include "platform/context.h"
#include "screen/matching.h"

namespace brisquel::screen {

void captureWindow(WindowHandle window, Bitmap& capture) {
    platform::Desktop& desktop = platform::currentDesktop();
    capture = Bitmap{};
    const auto info = desktop.windowInfo(window);
    if (!info) return;
    // The window rectangle ends one past its last pixel, but it is cut as an inclusive one: the
    // capture is one column and one row larger than the window.
    capture = desktop.captureScreen(info->rect);
}

Bitmap WindowMatcher::cutRegion(WindowHandle window, const Rect& rect) const {
    platform::Desktop& desktop = platform::currentDesktop();
    if (window == desktop.desktopWindow()) return desktop.captureScreen(rect);
    return capture.cut(rect);
}

Size bitmapSize(const Bitmap& bitmap) {
    return bitmap.size();
}

}  // namespace brisquel::screen
