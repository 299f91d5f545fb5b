/*
 * Counts, finds and repaints pixels by colour. All three operations rest on the same per-component
 * tolerance test from the header, and they read the picture's 32-bit pixels from the top row down.
 * No state is kept between calls, and the source picture is only read unless the caller passes the
 * same object as the output of the repaint.
 */
#include "imaging/colour_ops.h"

#include <algorithm>
#include <cstdint>

namespace brisquel {

using platform::Bitmap;
using platform::ColorRef;
using platform::Point;

int countColour(const Bitmap& picture, ColorRef colour, int tolerance) {
    if (picture.isNull()) return 0;
    const std::uint32_t reference = Bitmap::toPixel(colour);
    // The cast comes before the multiplication, so the product is not formed in 32-bit int. The
    // single loop below relies on the rows lying one after another without gaps.
    const std::size_t size = static_cast<std::size_t>(picture.width()) * picture.height();
    const std::uint32_t* pixels = picture.data();
    int count = 0;
    for (std::size_t i = 0; i < size; ++i) count += pixelsWithin(pixels[i], reference, tolerance);
    return count;
}

bool findColourPixel(const Bitmap& picture, ColorRef colour, Point& found, int x0, int y0, int x1,
                     int y1, int mode, int direction, bool inclusive, int tolerance) {
    const std::int64_t width = picture.width();
    const std::int64_t height = picture.height();
    // Clamping puts a start beyond the edge exactly on the width or height, which the test below
    // catches. With width 10, x0 = -3 gives 0 and x0 = 12 gives 10.
    const std::int64_t left = std::min<std::int64_t>(std::max(x0, 0), width);
    const std::int64_t top = std::min<std::int64_t>(std::max(y0, 0), height);
    // The 64-bit sum keeps x1 + 1 from overflowing at the largest int. An end at or before the
    // start needs no test, as the loops then run zero times.
    const std::int64_t right =
        std::min<std::int64_t>(std::int64_t{x1} + (inclusive ? 1 : 0), width);
    const std::int64_t bottom =
        std::min<std::int64_t>(std::int64_t{y1} + (inclusive ? 1 : 0), height);
    if (left == width || top == height) return false;

    found = {-1, -1};
    const auto at = [&](std::int64_t x, std::int64_t y) {
        return componentsWithin(picture.row(static_cast<std::int32_t>(y))[x], colour, tolerance);
    };
    const auto point = [](std::int64_t x, std::int64_t y) {
        return Point{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
    };
    if (mode == 0 && (direction == 0 || direction == 1)) {
        for (std::int64_t y = top; y < bottom; ++y) {
            for (std::int64_t x = left; x < right; ++x) {
                if (!at(x, y)) continue;
                // Rows come from the top and the comparison is strict, so the upper row wins among
                // equal x: matches at (5,0), (3,2) and (3,4) give (3,2) for direction 0.
                const bool better = found.x == -1 || (direction == 0 ? x < found.x : x > found.x);
                if (better) found = point(x, y);
            }
        }
    } else if (mode == 1 && (direction == 0 || direction == 1)) {
        for (std::int64_t i = top; i < bottom && found.x == -1; ++i) {
            // i counts upwards for both directions and y mirrors it for direction 1: with top 2
            // and bottom 5 the rows tried are 4, 3, 2.
            const std::int64_t y = direction == 0 ? i : bottom - 1 - (i - top);
            for (std::int64_t x = left; x < right; ++x) {
                if (at(x, y)) {
                    found = point(x, y);
                    break;
                }
            }
        }
    }
    return found.x != -1;
}

bool thresholdToTwoColours(const Bitmap& picture, ColorRef keep, ColorRef other, Bitmap& output,
                           int tolerance) {
    if (picture.isNull()) return false;
    Bitmap repainted(picture.width(), picture.height());
    const std::uint32_t keepPixel = Bitmap::toPixel(keep);
    const std::uint32_t otherPixel = Bitmap::toPixel(other);
    int kept = 0;
    for (std::int32_t y = 0; y < picture.height(); ++y) {
        const std::uint32_t* src = picture.row(y);
        std::uint32_t* dst = repainted.row(y);
        for (std::int32_t x = 0; x < picture.width(); ++x) {
            const bool match = componentsWithin(src[x], keep, tolerance);
            dst[x] = match ? keepPixel : otherPixel;
            kept += match ? 1 : 0;
        }
    }
    // This runs even when nothing matched, so false can come with an output painted wholly in
    // `other`.
    output = std::move(repainted);
    return kept > 0;
}

}  // namespace brisquel
