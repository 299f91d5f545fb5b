#include "screen/matching_search.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "imaging/colour_ops.h"

namespace brisquel::screen {

namespace {

constexpr std::uint32_t kColourBits = 0x00FFFFFFu;
// The largest distance between two colours: three components 255 apart.
constexpr int kMaxDistance = 3 * 255;

int distance(std::uint32_t a, std::uint32_t b) {
    int sum = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        sum += d < 0 ? -d : d;
    }
    return sum;
}

bool noneOfEight(const std::uint8_t* flags) {
    std::uint64_t word;
    std::memcpy(&word, flags, sizeof word);
    return word == 0;
}

// Adds 1 to counts[i] for every at[i] that is not near `pixel`.
template <class Near>
void addMisses(std::int32_t* counts, const std::uint32_t* at, std::uint32_t pixel,
               std::size_t count, Near near) {
    for (std::size_t i = 0; i < count; ++i) counts[i] += near(at[i], pixel) ? 0 : 1;
}

struct Exact {
    bool operator()(std::uint32_t a, std::uint32_t b) const { return ((a ^ b) & kColourBits) == 0; }
};

struct Never {
    bool operator()(std::uint32_t, std::uint32_t) const { return false; }
};

struct Within {
    int tolerance;
    bool operator()(std::uint32_t a, std::uint32_t b) const {
        return pixelsWithin(a, b, tolerance);
    }
};

}  // namespace

PreparedPattern::PreparedPattern(const platform::Bitmap& pattern) {
    if (pattern.isNull()) return;
    width_ = pattern.width();
    height_ = pattern.height();
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    for (std::size_t i = 0; i < pixels_.size(); ++i) pixels_[i] = pattern.data()[i] & kColourBits;

    // For searches with an allowance: every pixel, the farthest from the first pixel first, ties
    // in reading order (a counting sort: distances run from 0 to 765).
    std::vector<int> fromFirst(pixels_.size());
    std::vector<std::uint32_t> perDistance(kMaxDistance + 2, 0);
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        fromFirst[i] = distance(pixels_[i], pixels_[0]);
        ++perDistance[static_cast<std::size_t>(kMaxDistance - fromFirst[i]) + 1];
    }
    std::partial_sum(perDistance.begin(), perDistance.end(), perDistance.begin());
    tellingOrder_.resize(pixels_.size());
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        tellingOrder_[perDistance[static_cast<std::size_t>(kMaxDistance - fromFirst[i])]++] =
            static_cast<std::uint32_t>(i);
    }
    for (const std::uint32_t index : tellingOrder_) tellingPixels_.push_back(pixels_[index]);

    // Each probe is the pixel farthest from the first pixel and from the probes chosen before it.
    std::vector<int> nearest = std::move(fromFirst);
    while (probeCount_ < kMaxProbes) {
        const auto best = static_cast<std::size_t>(
            std::max_element(nearest.begin(), nearest.end()) - nearest.begin());
        if (nearest[best] == 0) break;
        const std::uint32_t probe = pixels_[best];
        probes_[probeCount_++] = {
            static_cast<std::int32_t>(best % static_cast<std::size_t>(width_)),
            static_cast<std::int32_t>(best / static_cast<std::size_t>(width_)), probe};
        for (std::size_t i = 0; i < pixels_.size(); ++i) {
            nearest[i] = std::min(nearest[i], distance(pixels_[i], probe));
        }
    }
}

template <class Near>
bool PreparedPattern::scan(const PixelView& picture, int allowance, Near near,
                           platform::Point& found) const {
    return allowance == 0 ? scanExact(picture, near, found)
                          : scanWithAllowance(picture, allowance, near, found);
}

template <class Near>
bool PreparedPattern::scanExact(const PixelView& picture, Near near, platform::Point& found) const {
    const std::int32_t positions = picture.width - width_ + 1;
    std::array<std::ptrdiff_t, kMaxProbes> probeOffsets{};
    for (std::size_t k = 0; k < probeCount_; ++k) {
        probeOffsets[k] = probes_[k].y * picture.stride + probes_[k].x;
    }
    // The first probe alone rules out most positions. It is tried on a run of positions at once,
    // in a loop without branches that the compiler can vectorise.
    const bool quickReject = probeCount_ > 0;
    std::array<std::uint8_t, kBatch> candidate;
    candidate.fill(1);

    for (std::int32_t oy = 0; oy + height_ <= picture.height; ++oy) {
        const std::uint32_t* rowStart = picture.origin + oy * picture.stride;
        for (std::int32_t first = 0; first < positions; first += kBatch) {
            const auto count = static_cast<std::size_t>(std::min(kBatch, positions - first));
            if (quickReject) {
                const std::uint32_t* probe = rowStart + first + probeOffsets[0];
                const std::uint32_t pixel = probes_[0].pixel;
                for (std::size_t i = 0; i < count; ++i) candidate[i] = near(probe[i], pixel);
            }
            for (std::size_t i = 0; i < count; ++i) {
                if (i % 8 == 0 && i + 8 <= count && noneOfEight(candidate.data() + i)) {
                    i += 7;
                    continue;
                }
                if (!candidate[i]) continue;
                const std::uint32_t* at = rowStart + first + static_cast<std::ptrdiff_t>(i);
                if (matchesAt(at, picture.stride, near, probeOffsets)) {
                    found = {first + static_cast<std::int32_t>(i) + width_ / 2, oy + height_ / 2};
                    return true;
                }
            }
        }
    }
    return false;
}

template <class Near>
bool PreparedPattern::scanWithAllowance(const PixelView& picture, int allowance, Near near,
                                        platform::Point& found) const {
    const std::int32_t positions = picture.width - width_ + 1;
    std::vector<std::ptrdiff_t> offsets;
    offsets.reserve(tellingOrder_.size());
    for (const std::uint32_t index : tellingOrder_) {
        const auto width = static_cast<std::uint32_t>(width_);
        offsets.push_back(static_cast<std::ptrdiff_t>(index / width) * picture.stride +
                          static_cast<std::ptrdiff_t>(index % width));
    }
    // A run of neighbouring positions is counted together, one template pixel at a time, in
    // loops the compiler can vectorise; the run is dropped once every position in it is over the
    // allowance. Only a run that is not dropped is counted to the end, so its counts are exact.
    constexpr std::size_t kCheckEvery = 2;
    std::array<std::int32_t, kBatch> misses;

    for (std::int32_t oy = 0; oy + height_ <= picture.height; ++oy) {
        const std::uint32_t* rowStart = picture.origin + oy * picture.stride;
        for (std::int32_t first = 0; first < positions; first += kBatch) {
            const auto count = static_cast<std::size_t>(std::min(kBatch, positions - first));
            std::fill_n(misses.begin(), count, 0);
            bool allOver = false;
            for (std::size_t k = 0; k < offsets.size() && !allOver;) {
                for (const std::size_t stop = std::min(offsets.size(), k + kCheckEvery); k < stop;
                     ++k) {
                    const std::uint32_t* at = rowStart + first + offsets[k];
                    const std::uint32_t pixel = tellingPixels_[k];
                    addMisses(misses.data(), at, pixel, count, near);
                }
                allOver = *std::min_element(misses.begin(), misses.begin() + count) > allowance;
            }
            if (allOver) continue;
            for (std::size_t i = 0; i < count; ++i) {
                if (misses[i] <= allowance) {
                    found = {first + static_cast<std::int32_t>(i) + width_ / 2, oy + height_ / 2};
                    return true;
                }
            }
        }
    }
    return false;
}

template <class Near>
bool PreparedPattern::matchesAt(const std::uint32_t* at, std::ptrdiff_t stride, Near near,
                                const std::array<std::ptrdiff_t, kMaxProbes>& probeOffsets) const {
    for (std::size_t k = 0; k < probeCount_; ++k) {
        if (!near(at[probeOffsets[k]], probes_[k].pixel)) return false;
    }
    // The probes only rule positions out; the full comparison decides. Mismatches are summed
    // without branches and looked at once per row.
    const std::uint32_t* expected = pixels_.data();
    for (std::int32_t j = 0; j < height_; ++j) {
        const std::uint32_t* actual = at + j * stride;
        int misses = 0;
        for (std::int32_t i = 0; i < width_; ++i) misses += near(actual[i], expected[i]) ? 0 : 1;
        if (misses > 0) return false;
        expected += width_;
    }
    return true;
}

bool PreparedPattern::find(const PixelView& picture, int tolerance, int allowance,
                           platform::Point& found) const {
    if (isNull() || allowance < 0 || picture.origin == nullptr) return false;
    if (width_ > picture.width || height_ > picture.height) return false;
    if (tolerance == 0) return scan(picture, allowance, Exact{}, found);
    if (tolerance < 0) return scan(picture, allowance, Never{}, found);
    return scan(picture, allowance, Within{tolerance}, found);
}

int fuzzyAllowance(int percent, std::int32_t width, std::int32_t height) {
    const double area = static_cast<double>(width) * static_cast<double>(height);
    const auto allowance = static_cast<float>(static_cast<double>(percent) / 100.0 * area);
    if (allowance >= static_cast<float>(area)) return static_cast<int>(std::min(area, 2e9));
    if (allowance <= -1.0f) return -1;
    return static_cast<int>(allowance);
}

}  // namespace brisquel::screen
