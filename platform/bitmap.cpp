/*
 * Holds pixels as one run of unpadded rows and clips coordinates before touching them. A
 * constructed picture gets its size and black pixels from reset(), which cut() relies on: it makes
 * a black picture and lets blit() copy in whatever part overlaps.
 */
#include "platform/bitmap.h"

#include <algorithm>
#include <cstring>

namespace brisquel::platform {

Bitmap::Bitmap(std::int32_t width, std::int32_t height) {
    reset(width, height);
}

void Bitmap::reset(std::int32_t width, std::int32_t height) {
    // The product is taken in 64 bits, as two large 32-bit sides would overflow before the limit
    // could reject them.
    if (width <= 0 || height <= 0 || static_cast<std::int64_t>(width) * height > kMaxPixels) {
        width_ = 0;
        height_ = 0;
        // Null pictures have zero sizes and no pixels, so they compare equal.
        pixels_.clear();
        return;
    }
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0u);
}

ColorRef Bitmap::colorAt(std::int32_t x, std::int32_t y) const {
    // row() checks nothing, so this test must come first.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return toColorRef(row(y)[x]);
}

void Bitmap::setColor(std::int32_t x, std::int32_t y, ColorRef c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    row(y)[x] = toPixel(c);
}

void Bitmap::fill(ColorRef c) {
    std::fill(pixels_.begin(), pixels_.end(), toPixel(c));
}

void Bitmap::fillRect(const Rect& r, ColorRef c) {
    const std::int32_t l = std::max(r.left, 0);
    const std::int32_t t = std::max(r.top, 0);
    const std::int32_t rr = std::min(r.right, width_ - 1);
    const std::int32_t b = std::min(r.bottom, height_ - 1);
    if (l > rr || t > b) return;
    const std::uint32_t p = toPixel(c);
    // The rectangle includes its right column but std::fill stops before its end, hence the + 1.
    for (std::int32_t y = t; y <= b; ++y) std::fill(row(y) + l, row(y) + rr + 1, p);
}

Bitmap Bitmap::cut(const Rect& r) const {
    const std::int64_t w = static_cast<std::int64_t>(r.right) - r.left + 1;
    const std::int64_t h = static_cast<std::int64_t>(r.bottom) - r.top + 1;
    if (w <= 0 || h <= 0 || w * h > kMaxPixels) return {};
    Bitmap out(static_cast<std::int32_t>(w), static_cast<std::int32_t>(h));
    // With left = -2 and right = 3, the new picture is 6 wide and the source lands at x = 2,
    // leaving columns 0 and 1 black.
    out.blit(*this, -r.left, -r.top);
    return out;
}

void Bitmap::blit(const Bitmap& src, std::int32_t x, std::int32_t y) {
    const std::int64_t x0 = std::max<std::int64_t>(x, 0);
    const std::int64_t y0 = std::max<std::int64_t>(y, 0);
    const std::int64_t x1 =
        std::min<std::int64_t>(static_cast<std::int64_t>(x) + src.width_, width_);
    const std::int64_t y1 =
        std::min<std::int64_t>(static_cast<std::int64_t>(y) + src.height_, height_);
    if (x0 >= x1 || y0 >= y1) return;
    const auto rowBytes = static_cast<std::size_t>(x1 - x0) * sizeof(std::uint32_t);
    for (std::int64_t yy = y0; yy < y1; ++yy) {
        // For x = -5, x0 is 0 and copying starts at source column 5.
        const std::uint32_t* s = src.row(static_cast<std::int32_t>(yy - y)) + (x0 - x);
        std::uint32_t* d = row(static_cast<std::int32_t>(yy)) + x0;
        // Rows of two pictures never overlap; one picture's own rows may.
        if (&src == this) {
            std::memmove(d, s, rowBytes);
        } else {
            std::memcpy(d, s, rowBytes);
        }
    }
}

}  // namespace brisquel::platform
