#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/bitmap.h"
#include "platform/geometry.h"

namespace brisquel::screen {

// A rectangle of 32-bit pixels inside some picture: `origin` is its top-left pixel, rows are
// `stride` pixels apart.
struct PixelView {
    const std::uint32_t* origin = nullptr;
    std::ptrdiff_t stride = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;

    static PixelView of(const platform::Bitmap& bitmap) {
        return {bitmap.data(), bitmap.width(), bitmap.width(), bitmap.height()};
    }
};

// A template ready for searching. Besides its pixels it keeps a few probe pixels, the ones that
// differ most from the template's first pixel and from each other, so that a position on a
// plain background is given up after one or two comparisons instead of a row of them, and for
// searches with an allowance all its pixels ordered the same way. Whether a position matches
// does not depend on the order its pixels are compared in, so the result is that of the plain
// row-by-row scan.
class PreparedPattern {
  public:
    explicit PreparedPattern(const platform::Bitmap& pattern);

    bool isNull() const { return width_ == 0; }
    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }

    // Tries the positions in reading order (top row of positions first, leftmost first) and stops
    // at the first one where no more than `allowance` pixels differ by more than `tolerance` in a
    // component. `found` gets that position's top-left corner plus half the template's size.
    bool find(const PixelView& picture, int tolerance, int allowance, platform::Point& found) const;

  private:
    struct Probe {
        std::int32_t x = 0;
        std::int32_t y = 0;
        std::uint32_t pixel = 0;
    };
    static constexpr std::size_t kMaxProbes = 4;
    static constexpr std::int32_t kBatch = 64;

    template <class Near>
    bool scanExact(const PixelView& picture, Near near, platform::Point& found) const;
    bool scanWithAllowance(const PixelView& picture, int tolerance, int allowance,
                           platform::Point& found) const;
    // Whether the template matches exactly at `at` (its top-left pixel).
    template <class Near>
    bool matchesAt(const std::uint32_t* at, std::ptrdiff_t stride, Near near,
                   const std::array<std::ptrdiff_t, kMaxProbes>& probeOffsets) const;

    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::vector<std::uint32_t> pixels_;  // row by row, only the colour bytes kept
    std::array<Probe, kMaxProbes> probes_{};
    std::size_t probeCount_ = 0;
    // Pixel indices (row by row) from the most to the least different from the first pixel, and
    // the pixels in that order.
    std::vector<std::uint32_t> tellingOrder_;
    std::vector<std::uint32_t> tellingPixels_;
};

// The mismatch allowance of a fuzzy search: percent / 100 of the template's pixels, rounded to
// single precision and truncated; negative when nothing can match.
int fuzzyAllowance(int percent, std::int32_t width, std::int32_t height);

}  // namespace brisquel::screen
