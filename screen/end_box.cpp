/*
 * Confirms a suspected end-of-game box by counting colours at fixed offsets from the bar: the dark
 * band has to pass first, then one of two orange strips.
 */
#include "screen/end_box.h"

#include "screen/matching.h"

namespace brisquel::screen {

namespace {

constexpr ColorRef kBandGrey = 0x212121;
constexpr ColorRef kBandBlack = 0x000000;
constexpr ColorRef kOrange = 0x0096FF;
constexpr int kBandTolerance = 5;
constexpr int kBandPixels = 50;
constexpr int kOrangePixels = 10;

}  // namespace

bool passesEndBoxChecks(const WindowMatcher& matcher, WindowHandle window, Point bar,
                        int orangeTolerance) {
    const int x = bar.x;
    const int y = bar.y;
    const Rect band{x + 35, y - 8, x + 140, y + 10};
    // The two counts are not added together: 30 grey and 30 black pixels fail. Black is counted
    // only when grey falls short.
    if (matcher.countColourInRegion(window, kBandGrey, band, kBandTolerance) < kBandPixels &&
        matcher.countColourInRegion(window, kBandBlack, band, kBandTolerance) < kBandPixels) {
        return false;
    }
    const Rect below{x + 20, y + 12, x + 30, y + 28};
    const Rect above{x + 20, y - 23, x + 30, y - 7};
    return matcher.countColourInRegion(window, kOrange, below, orangeTolerance) >= kOrangePixels ||
           matcher.countColourInRegion(window, kOrange, above, orangeTolerance) >= kOrangePixels;
}

}  // namespace brisquel::screen
