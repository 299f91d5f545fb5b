#include "screen/matching_search.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "imaging/colour_ops.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

struct Within {
    int tolerance;
    bool operator()(std::uint32_t a, std::uint32_t b) const {
        return pixelsWithin(a, b, tolerance);
    }
};

// Counts, for groups of neighbouring positions, how many template pixels matched so far. A
// group's count holds minus the number of matches, the form the comparison produces directly.
#if defined(__SSE2__)
using LaneCounts = __m128i;
constexpr std::size_t kLanes = 4;

LaneCounts zeroCounts() {
    return _mm_setzero_si128();
}

// Four pixels at once, byte by byte: a component is near when its two saturated differences are
// within the tolerance; the unused byte is always treated as near.
class NearLanes {
  public:
    explicit NearLanes(int tolerance)
        : limit_(_mm_set1_epi32(static_cast<int>(
              0xFF000000u | 0x010101u * static_cast<std::uint32_t>(std::min(tolerance, 255))))) {}

    void addMatches(LaneCounts* counts, const std::uint32_t* at, std::uint32_t pixel,
                    std::size_t groups) const {
        const __m128i want = _mm_set1_epi32(static_cast<int>(pixel));
        const __m128i zero = _mm_setzero_si128();
        for (std::size_t g = 0; g < groups; ++g) {
            const __m128i got = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + g * kLanes));
            const __m128i apart = _mm_or_si128(_mm_subs_epu8(got, want), _mm_subs_epu8(want, got));
            const __m128i near = _mm_cmpeq_epi32(_mm_subs_epu8(apart, limit_), zero);
            counts[g] = _mm_add_epi32(counts[g], near);
        }
    }

    // Whether every position has more than `allowance` misses after `compared` pixels.
    static bool allOver(const LaneCounts* counts, std::size_t groups, int compared, int allowance) {
        const __m128i bound = _mm_set1_epi32(allowance - compared);
        __m128i over = _mm_set1_epi32(-1);
        for (std::size_t g = 0; g < groups; ++g) {
            over = _mm_and_si128(over, _mm_cmpgt_epi32(counts[g], bound));
        }
        return _mm_movemask_epi8(over) == 0xFFFF;
    }

    static void toMisses(const LaneCounts* counts, std::size_t groups, int compared,
                         std::int32_t* misses) {
        const __m128i base = _mm_set1_epi32(compared);
        for (std::size_t g = 0; g < groups; ++g) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(misses + g * kLanes),
                             _mm_add_epi32(base, counts[g]));
        }
    }

  private:
    __m128i limit_;
};
#else
using LaneCounts = std::int32_t;
constexpr std::size_t kLanes = 1;

LaneCounts zeroCounts() {
    return 0;
}

class NearLanes {
  public:
    explicit NearLanes(int tolerance) : near_{tolerance} {}

    void addMatches(LaneCounts* counts, const std::uint32_t* at, std::uint32_t pixel,
                    std::size_t groups) const {
        for (std::size_t g = 0; g < groups; ++g) counts[g] -= near_(at[g], pixel) ? 1 : 0;
    }

    static bool allOver(const LaneCounts* counts, std::size_t groups, int compared, int allowance) {
        return std::all_of(counts, counts + groups,
                           [&](LaneCounts c) { return compared + c > allowance; });
    }

    static void toMisses(const LaneCounts* counts, std::size_t groups, int compared,
                         std::int32_t* misses) {
        for (std::size_t g = 0; g < groups; ++g) misses[g] = compared + counts[g];
    }

  private:
    Within near_;
};
#endif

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

bool PreparedPattern::scanWithAllowance(const PixelView& picture, int tolerance, int allowance,
                                        platform::Point& found) const {
    const std::int32_t positions = picture.width - width_ + 1;
    std::vector<std::ptrdiff_t> offsets;
    offsets.reserve(tellingOrder_.size());
    for (const std::uint32_t index : tellingOrder_) {
        const auto width = static_cast<std::uint32_t>(width_);
        offsets.push_back(static_cast<std::ptrdiff_t>(index / width) * picture.stride +
                          static_cast<std::ptrdiff_t>(index % width));
    }
    // A run of neighbouring positions is counted together, one template pixel at a time, several
    // positions per instruction; the run is dropped once every position in it is over the
    // allowance. Only a run that is not dropped is counted to the end, so its counts are exact.
    // Positions past the last whole group of lanes are counted one by one, so that no pixel
    // outside the picture is read.
    constexpr std::size_t kCheckEvery = 2;
    const NearLanes lanes(tolerance);
    const Within near{tolerance};
    LaneCounts
        matches[kBatch / kLanes];  // a plain array: vector types lose their alignment in templates
    std::array<std::int32_t, kBatch> misses;

    for (std::int32_t oy = 0; oy + height_ <= picture.height; ++oy) {
        const std::uint32_t* rowStart = picture.origin + oy * picture.stride;
        for (std::int32_t first = 0; first < positions; first += kBatch) {
            const auto count = static_cast<std::size_t>(std::min(kBatch, positions - first));
            const std::size_t groups = count / kLanes;
            const std::size_t single = groups * kLanes;
            std::fill_n(matches, groups, zeroCounts());
            std::fill_n(misses.begin() + static_cast<std::ptrdiff_t>(single), count - single, 0);
            bool allOver = false;
            std::size_t k = 0;
            while (k < offsets.size() && !allOver) {
                for (const std::size_t stop = std::min(offsets.size(), k + kCheckEvery); k < stop;
                     ++k) {
                    const std::uint32_t* at = rowStart + first + offsets[k];
                    const std::uint32_t pixel = tellingPixels_[k];
                    lanes.addMatches(matches, at, pixel, groups);
                    addMisses(misses.data() + single, at + single, pixel, count - single, near);
                }
                allOver = NearLanes::allOver(matches, groups, static_cast<int>(k), allowance) &&
                          std::all_of(misses.begin() + static_cast<std::ptrdiff_t>(single),
                                      misses.begin() + static_cast<std::ptrdiff_t>(count),
                                      [allowance](std::int32_t m) { return m > allowance; });
            }
            if (allOver) continue;
            NearLanes::toMisses(matches, groups, static_cast<int>(k), misses.data());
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
    if (tolerance < 0) {
        // No pixel is near any other: every position misses all of its pixels.
        if (pixels_.size() > static_cast<std::size_t>(allowance)) return false;
        found = {width_ / 2, height_ / 2};
        return true;
    }
    if (allowance > 0) return scanWithAllowance(picture, tolerance, allowance, found);
    if (tolerance == 0) return scanExact(picture, Exact{}, found);
    return scanExact(picture, Within{tolerance}, found);
}

int fuzzyAllowance(int percent, std::int32_t width, std::int32_t height) {
    const double area = static_cast<double>(width) * static_cast<double>(height);
    const auto allowance = static_cast<float>(static_cast<double>(percent) / 100.0 * area);
    if (allowance >= static_cast<float>(area)) return static_cast<int>(std::min(area, 2e9));
    if (allowance <= -1.0f) return -1;
    return static_cast<int>(allowance);
}

}  // namespace brisquel::screen
