#pragma once

#include <cstdint>

#include "platform/geometry.h"

namespace brisquel::screen {

// The part of a window of w x h pixels that one location attempt searches, by step of the
// cycle: 1 to 4 the quarters, 5 the middle column strip, 6 the middle row strip, 7 the
// neighbourhood of the last hit. Inclusive, in window coordinates.
inline constexpr int kAroundLastHit = 7;
platform::Rect searchRegion(int step, std::int32_t w, std::int32_t h, platform::Point lastHit);

}  // namespace brisquel::screen
