#include "screen/matching_search.h"

#include <algorithm>
#include <limits>

namespace brisquel::screen {

namespace {

constexpr std::uint32_t kColourBits = 0x00FFFFFFu;

int distance(std::uint32_t a, std::uint32_t b) {
    int sum = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        sum += d < 0 ? -d : d;
    }
    return sum;
}

struct Exact {
    bool operator()(std::uint32_t a, std::uint32_t b) const { return ((a ^ b) & kColourBits) == 0; }
};

struct Never {
    bool operator()(std::uint32_t, std::uint32_t) const { return false; }
};

struct Within {
    std::uint32_t tolerance;  // as unsigned: a difference d passes when d + t <= 2t
    std::uint32_t span;
    bool operator()(std::uint32_t a, std::uint32_t b) const {
        return static_cast<std::uint32_t>(static_cast<int>(a & 0xFF) - static_cast<int>(b & 0xFF)) +
                       tolerance <=
                   span &&
               static_cast<std::uint32_t>(static_cast<int>((a >> 8) & 0xFF) -
                                          static_cast<int>((b >> 8) & 0xFF)) +
                       tolerance <=
                   span &&
               static_cast<std::uint32_t>(static_cast<int>((a >> 16) & 0xFF) -
                                          static_cast<int>((b >> 16) & 0xFF)) +
                       tolerance <=
                   span;
    }
};

}  // namespace

PreparedPattern::PreparedPattern(const platform::Bitmap& pattern) {
    if (pattern.isNull()) return;
    width_ = pattern.width();
    height_ = pattern.height();
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    for (std::size_t i = 0; i < pixels_.size(); ++i) pixels_[i] = pattern.data()[i] & kColourBits;

    // Each probe is the pixel farthest from the first pixel and the probes chosen before it.
    std::vector<std::uint32_t> chosen{pixels_[0]};
    while (probeCount_ < kMaxProbes) {
        int bestDistance = 0;
        std::size_t best = 0;
        for (std::size_t i = 0; i < pixels_.size(); ++i) {
            int nearest = std::numeric_limits<int>::max();
            for (const std::uint32_t c : chosen)
                nearest = std::min(nearest, distance(pixels_[i], c));
            if (nearest > bestDistance) {
                bestDistance = nearest;
                best = i;
            }
        }
        if (bestDistance == 0) break;
        chosen.push_back(pixels_[best]);
        probes_[probeCount_++] = {
            static_cast<std::int32_t>(best % static_cast<std::size_t>(width_)),
            static_cast<std::int32_t>(best / static_cast<std::size_t>(width_)), pixels_[best]};
    }
}

template <class Near>
bool PreparedPattern::scan(const PixelView& picture, int allowance, Near near,
                           platform::Point& found) const {
    const std::int32_t lastX = picture.width - width_;
    const std::int32_t lastY = picture.height - height_;
    std::array<std::ptrdiff_t, kMaxProbes> probeOffsets{};
    for (std::size_t k = 0; k < probeCount_; ++k) {
        probeOffsets[k] = probes_[k].y * picture.stride + probes_[k].x;
    }
    // With no allowance the first probe alone decides most positions.
    const bool quickReject = allowance == 0 && probeCount_ > 0;
    const std::ptrdiff_t firstOffset = probeOffsets[0];
    const std::uint32_t firstPixel = probes_[0].pixel;

    for (std::int32_t oy = 0; oy <= lastY; ++oy) {
        const std::uint32_t* rowStart = picture.origin + oy * picture.stride;
        for (std::int32_t ox = 0; ox <= lastX; ++ox) {
            const std::uint32_t* at = rowStart + ox;
            if (quickReject && !near(at[firstOffset], firstPixel)) continue;
            int misses = 0;
            for (std::size_t k = 0; k < probeCount_ && misses <= allowance; ++k) {
                if (!near(at[probeOffsets[k]], probes_[k].pixel)) ++misses;
            }
            if (misses > allowance) continue;
            // The probes only rule positions out; the full count decides.
            misses = 0;
            const std::uint32_t* expected = pixels_.data();
            for (std::int32_t j = 0; j < height_ && misses <= allowance; ++j) {
                const std::uint32_t* actual = at + j * picture.stride;
                for (std::int32_t i = 0; i < width_; ++i) {
                    if (!near(actual[i], expected[i]) && ++misses > allowance) break;
                }
                expected += width_;
            }
            if (misses <= allowance) {
                found = {ox + width_ / 2, oy + height_ / 2};
                return true;
            }
        }
    }
    return false;
}

bool PreparedPattern::find(const PixelView& picture, int tolerance, int allowance,
                           platform::Point& found) const {
    if (isNull() || allowance < 0 || picture.origin == nullptr) return false;
    if (width_ > picture.width || height_ > picture.height) return false;
    if (tolerance == 0) return scan(picture, allowance, Exact{}, found);
    if (tolerance < 0) return scan(picture, allowance, Never{}, found);
    const auto t = static_cast<std::uint32_t>(tolerance);
    return scan(picture, allowance, Within{t, 2 * t}, found);
}

int fuzzyAllowance(int percent, std::int32_t width, std::int32_t height) {
    const double area = static_cast<double>(width) * static_cast<double>(height);
    const auto allowance = static_cast<float>(static_cast<double>(percent) / 100.0 * area);
    if (allowance >= static_cast<float>(area)) return static_cast<int>(std::min(area, 2e9));
    if (allowance <= -1.0f) return -1;
    return static_cast<int>(allowance);
}

}  // namespace brisquel::screen
