#include "platform/context.h"
#include "screen/matching.h"
#include "screen/matching_search.h"
#include "screen/matching_templates.h"

namespace brisquel::screen {

namespace {

// Searches the rectangle of the window's picture. A rectangle that lies wholly inside the
// capture is searched in place; any other is cut first, with black outside the capture.
bool searchRegion(WindowHandle window, const PreparedPattern& pattern, Point& found,
                  const Rect& rect, int allowance) {
    const std::int64_t width = std::int64_t{rect.right} - rect.left + 1;
    const std::int64_t height = std::int64_t{rect.bottom} - rect.top + 1;
    const bool fromScreen = window == platform::currentDesktop().desktopWindow();
    const bool inside = !fromScreen && !windowCapture.isNull() && rect.left >= 0 && rect.top >= 0 &&
                        width > 0 && height > 0 && rect.left + width <= windowCapture.width() &&
                        rect.top + height <= windowCapture.height();
    Point at;
    bool hit = false;
    if (inside) {
        const PixelView view{windowCapture.row(rect.top) + rect.left, windowCapture.width(),
                             static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)};
        hit = pattern.find(view, matchTolerance, allowance, at);
    } else {
        const Bitmap region = cutRegion(window, rect);
        hit = pattern.find(PixelView::of(region), matchTolerance, allowance, at);
    }
    if (hit) found = {at.x + rect.left, at.y + rect.top};
    return hit;
}

}  // namespace

bool matchTemplate(const Bitmap& picture, const Bitmap& pattern, Point& found) {
    return PreparedPattern(pattern).find(PixelView::of(picture), matchTolerance, 0, found);
}

bool matchTemplateFuzzy(const Bitmap& picture, const Bitmap& pattern, Point& found, int percent) {
    const int allowance = fuzzyAllowance(percent, pattern.width(), pattern.height());
    return PreparedPattern(pattern).find(PixelView::of(picture), matchTolerance, allowance, found);
}

bool findBitmapInRegion(WindowHandle window, const Bitmap& pattern, Point& found,
                        const Rect& rect) {
    return searchRegion(window, PreparedPattern(pattern), found, rect, 0);
}

bool findBitmapInRegionFuzzy(WindowHandle window, const Bitmap& pattern, Point& found,
                             const Rect& rect, int percent) {
    const int allowance = fuzzyAllowance(percent, pattern.width(), pattern.height());
    return searchRegion(window, PreparedPattern(pattern), found, rect, allowance);
}

bool findTemplate(WindowHandle window, int id, Point& found, const Rect& rect) {
    const auto entry = templateEntry(id);
    return searchRegion(window, entry->pattern, found, rect, 0);
}

bool findTemplateFuzzy(WindowHandle window, int id, Point& found, const Rect& rect, int percent) {
    const auto entry = templateEntry(id);
    const int allowance = fuzzyAllowance(percent, entry->pattern.width(), entry->pattern.height());
    return searchRegion(window, entry->pattern, found, rect, allowance);
}

int countColourInRegion(WindowHandle window, ColorRef colour, const Rect& rect, int tolerance) {
    return countColour(cutRegion(window, rect), colour, tolerance);
}

bool findColourPixel(const Bitmap& picture, ColorRef colour, Point& found, int x0, int y0, int x1,
                     int y1, int mode, int direction, bool inclusive) {
    return brisquel::findColourPixel(picture, colour, found, x0, y0, x1, y1, mode, direction,
                                     inclusive, matchTolerance);
}

}  // namespace brisquel::screen
