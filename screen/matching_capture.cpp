#include "screen/matching.h"

namespace brisquel::screen {

void captureWindow(platform::Desktop& desktop, WindowHandle window, Bitmap& capture) {
    const auto info = desktop.windowInfo(window);
    if (!info) {
        capture = Bitmap{};
        return;
    }
    // The window rectangle ends one past its last pixel, but it is cut as an inclusive one: the
    // capture is one column and one row larger than the window.
    desktop.captureScreenInto(info->rect, capture);
}

Bitmap WindowMatcher::cutRegion(WindowHandle window, const Rect& rect) const {
    if (window == desktop_->desktopWindow()) return desktop_->captureScreen(rect);
    return capture.cut(rect);
}

Size bitmapSize(const Bitmap& bitmap) {
    return bitmap.size();
}

}  // namespace brisquel::screen
