/*
 * Connects the matcher's public searches to the prepared patterns that do the comparing. Searches
 * by id fetch a stored pattern, while searches by bitmap prepare one for each call; both then go
 * through one region search that chooses between the capture and a cut. Fuzzy variants differ only
 * in how many pixels may miss. The searches share the matcher's tolerance, whereas colour counting
 * takes its own.
 */
#include "screen/matching.h"
#include "screen/matching_search.h"
#include "screen/matching_templates.h"

namespace brisquel::screen {

namespace {

// Searches the rectangle of the window's picture. A rectangle that lies wholly inside the
// capture is searched in place; any other is cut first, with black outside the capture.
bool searchRegion(const WindowMatcher& matcher, WindowHandle window, const PreparedPattern& pattern,
                  Point& found, const Rect& rect, int allowance) {
    const Bitmap& capture = matcher.capture;
    // The sizes are computed in 64 bits so that extreme coordinates cannot overflow. The + 1 comes
    // from inclusive sides: left 10 and right 19 make 10 columns.
    const std::int64_t width = std::int64_t{rect.right} - rect.left + 1;
    const std::int64_t height = std::int64_t{rect.bottom} - rect.top + 1;
    const bool fromScreen = window == matcher.desktop().desktopWindow();
    const bool inside = !fromScreen && !capture.isNull() && rect.left >= 0 && rect.top >= 0 &&
                        width > 0 && height > 0 && rect.left + width <= capture.width() &&
                        rect.top + height <= capture.height();
    Point at;
    bool hit = false;
    if (inside) {
        // The view starts at the rectangle's first pixel but keeps the full capture width as its
        // stride, so stepping down a row stays in the same column without copying.
        const PixelView view{capture.row(rect.top) + rect.left, capture.width(),
                             static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)};
        hit = pattern.find(view, matcher.tolerance, allowance, at);
    } else {
        // The cut needs a name because the view points into its pixels, which must last until the
        // search ends.
        const Bitmap region = matcher.cutRegion(window, rect);
        hit = pattern.find(PixelView::of(region), matcher.tolerance, allowance, at);
    }
    // The pattern reports its centre relative to the rectangle. A 10 by 6 picture matched at
    // offset (3, 4) gives (8, 7); with the rectangle at (100, 50) the result is (108, 57). On a
    // miss `found` is left untouched.
    if (hit) found = {at.x + rect.left, at.y + rect.top};
    return hit;
}

}  // namespace

bool WindowMatcher::matchTemplate(const Bitmap& picture, const Bitmap& pattern,
                                  Point& found) const {
    return PreparedPattern(pattern).find(PixelView::of(picture), tolerance, 0, found);
}

bool WindowMatcher::matchTemplateFuzzy(const Bitmap& picture, const Bitmap& pattern, Point& found,
                                       int percent) const {
    // The percentage is the share of pixels allowed to miss, with fractions dropped: 10 percent of
    // a 7 by 5 pattern is 3.5, so 3 pixels. A pixel counts as a miss only beyond the tolerance.
    const int allowance = fuzzyAllowance(percent, pattern.width(), pattern.height());
    return PreparedPattern(pattern).find(PixelView::of(picture), tolerance, allowance, found);
}

bool WindowMatcher::findBitmapInRegion(WindowHandle window, const Bitmap& pattern, Point& found,
                                       const Rect& rect) const {
    return searchRegion(*this, window, PreparedPattern(pattern), found, rect, 0);
}

bool WindowMatcher::findBitmapInRegionFuzzy(WindowHandle window, const Bitmap& pattern,
                                            Point& found, const Rect& rect, int percent) const {
    const int allowance = fuzzyAllowance(percent, pattern.width(), pattern.height());
    return searchRegion(*this, window, PreparedPattern(pattern), found, rect, allowance);
}

bool WindowMatcher::findTemplate(WindowHandle window, int id, Point& found,
                                 const Rect& rect) const {
    // Holding the shared pointer in a local keeps the pattern alive throughout the search.
    const auto entry = templateFor(id);
    return searchRegion(*this, window, entry->pattern, found, rect, 0);
}

bool WindowMatcher::findTemplateFuzzy(WindowHandle window, int id, Point& found, const Rect& rect,
                                      int percent) const {
    const auto entry = templateFor(id);
    const int allowance = fuzzyAllowance(percent, entry->pattern.width(), entry->pattern.height());
    return searchRegion(*this, window, entry->pattern, found, rect, allowance);
}

int WindowMatcher::countColourInRegion(WindowHandle window, ColorRef colour, const Rect& rect,
                                       int colourTolerance) const {
    // This always cuts the region first, even when it lies inside the capture, unlike the template
    // searches.
    return countColour(cutRegion(window, rect), colour, colourTolerance);
}

bool WindowMatcher::findColourPixel(const Bitmap& picture, ColorRef colour, Point& found, int x0,
                                    int y0, int x1, int y1, int mode, int direction,
                                    bool inclusive) const {
    // The qualification is needed: inside the class the plain name would find this member instead
    // of the free function.
    return brisquel::findColourPixel(picture, colour, found, x0, y0, x1, y1, mode, direction,
                                     inclusive, tolerance);
}

}  // namespace brisquel::screen
