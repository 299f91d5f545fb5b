/*
 * Draws the held picture over a target while leaving out pure white, either pixel for pixel or
 * resampled by area. Both drawing methods clip the destination to the target in 64-bit arithmetic
 * and then visit just the visible pixels. Stretching first lists, for columns and rows separately,
 * which source cells each target cell covers, then combines the two lists per pixel. The target is
 * changed in place and the picture is only read.
 */
#include "imaging/trans_bmp.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace brisquel {

using platform::Bitmap;

namespace {

constexpr std::uint32_t kWhite = 0x00FFFFFFu;

// The unused top byte is masked off, so 0xFFFFFFFF counts as white too.
bool isTransparent(std::uint32_t pixel) {
    return (pixel & kWhite) == kWhite;
}

struct Share {
    std::int32_t source = 0;
    double weight = 0.0;
};

// A span of `source` cells spread over `target` cells: for the target cells begin to end - 1, the
// source cells each covers and the fraction of the target cell each one fills.
std::vector<std::vector<Share>> areaShares(std::int64_t source, std::int64_t target,
                                           std::int64_t begin, std::int64_t end) {
    std::vector<std::vector<Share>> shares;
    shares.reserve(static_cast<std::size_t>(end - begin));
    // Spreading 3 cells over 2 gives a scale of 1.5: target cell 0 takes source 0 with weight 2/3
    // and source 1 with 1/3, and the weights of a cell add up to about 1.
    const double scale = static_cast<double>(source) / static_cast<double>(target);
    for (std::int64_t t = begin; t < end; ++t) {
        shares.emplace_back();
        const double from = static_cast<double>(t) * scale;
        const double to = static_cast<double>(t + 1) * scale;
        const auto first = static_cast<std::int64_t>(std::floor(from));
        // Rounding can push the last cell's end just past the source, so the limit keeps the index
        // inside the picture.
        const auto last = std::min(static_cast<std::int64_t>(std::ceil(to)), source);
        for (std::int64_t s = first; s < last; ++s) {
            const double covered =
                std::min(to, static_cast<double>(s + 1)) - std::max(from, static_cast<double>(s));
            if (covered > 0.0) {
                shares.back().push_back({static_cast<std::int32_t>(s), covered / scale});
            }
        }
    }
    return shares;
}

std::uint32_t channel(std::uint32_t pixel, int shift) {
    return (pixel >> shift) & 0xFF;
}

}  // namespace

std::optional<platform::Size> CTransBmp::getSize() const {
    if (picture_.isNull()) return std::nullopt;
    return picture_.size();
}

Bitmap CTransBmp::createMask() const {
    Bitmap mask(picture_.width(), picture_.height());
    for (std::int32_t y = 0; y < mask.height(); ++y) {
        const std::uint32_t* src = picture_.row(y);
        std::uint32_t* dst = mask.row(y);
        for (std::int32_t x = 0; x < mask.width(); ++x) dst[x] = isTransparent(src[x]) ? kWhite : 0;
    }
    return mask;
}

void CTransBmp::drawTransparent(Bitmap& target, int x, int y) const {
    // A 10-wide picture at x = -3 is drawn from target column 0, which reads source column 3.
    const std::int64_t x0 = std::max<std::int64_t>(x, 0);
    const std::int64_t y0 = std::max<std::int64_t>(y, 0);
    const std::int64_t x1 =
        std::min<std::int64_t>(std::int64_t{x} + picture_.width(), target.width());
    const std::int64_t y1 =
        std::min<std::int64_t>(std::int64_t{y} + picture_.height(), target.height());
    for (std::int64_t ty = y0; ty < y1; ++ty) {
        const std::uint32_t* src = picture_.row(static_cast<std::int32_t>(ty - y));
        std::uint32_t* dst = target.row(static_cast<std::int32_t>(ty));
        for (std::int64_t tx = x0; tx < x1; ++tx) {
            const std::uint32_t pixel = src[tx - x];
            if (!isTransparent(pixel)) dst[tx] = pixel & kWhite;
        }
    }
}

void CTransBmp::stretchTransparent(Bitmap& target, int x, int y, int cx, int cy) const {
    // A null picture would yield empty share lists, and the loop below would then paint the area
    // black.
    if (picture_.isNull() || cx <= 0 || cy <= 0) return;
    const std::int64_t x0 = std::max<std::int64_t>(x, 0);
    const std::int64_t y0 = std::max<std::int64_t>(y, 0);
    const std::int64_t x1 = std::min<std::int64_t>(std::int64_t{x} + cx, target.width());
    const std::int64_t y1 = std::min<std::int64_t>(std::int64_t{y} + cy, target.height());
    // This also keeps both ranges passed to areaShares positive, which its reserve call relies on.
    if (x0 >= x1 || y0 >= y1) return;

    // The ranges count from the stretched picture's own corner, so clipping does not shift the
    // scaling; the lists are then indexed from x0 and y0.
    const auto columns = areaShares(picture_.width(), cx, x0 - x, x1 - x);
    const auto rows = areaShares(picture_.height(), cy, y0 - y, y1 - y);
    for (std::int64_t ty = y0; ty < y1; ++ty) {
        std::uint32_t* dst = target.row(static_cast<std::int32_t>(ty));
        for (std::int64_t tx = x0; tx < x1; ++tx) {
            // Read before the pixel is overwritten, so white parts mix in the colour that was
            // there: half black and half white over a red of 200 gives 100.
            const std::uint32_t behind = dst[tx];
            double red = 0.0;
            double green = 0.0;
            double blue = 0.0;
            for (const Share& row : rows[static_cast<std::size_t>(ty - y0)]) {
                const std::uint32_t* src = picture_.row(row.source);
                for (const Share& column : columns[static_cast<std::size_t>(tx - x0)]) {
                    const std::uint32_t pixel =
                        isTransparent(src[column.source]) ? behind : src[column.source];
                    // The row and column fractions multiply to the share of the target pixel's
                    // area, as 2/3 and 1/3 give 2/9.
                    const double weight = row.weight * column.weight;
                    red += weight * channel(pixel, 16);
                    green += weight * channel(pixel, 8);
                    blue += weight * channel(pixel, 0);
                }
            }
            const auto clamp = [](double v) {
                // Clamping stops a rounding error from spilling one channel into the next.
                return static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L));
            };
            dst[tx] = (clamp(red) << 16) | (clamp(green) << 8) | clamp(blue);
        }
    }
}

}  // namespace brisquel
