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

bool passesEndBoxChecks(WindowHandle window, Point bar) {
    const int x = bar.x;
    const int y = bar.y;
    const Rect band{x + 35, y - 8, x + 140, y + 10};
    if (countColourInRegion(window, kBandGrey, band, kBandTolerance) < kBandPixels &&
        countColourInRegion(window, kBandBlack, band, kBandTolerance) < kBandPixels) {
        return false;
    }
    const Rect below{x + 20, y + 12, x + 30, y + 28};
    const Rect above{x + 20, y - 23, x + 30, y - 7};
    return countColourInRegion(window, kOrange, below, matchTolerance) >= kOrangePixels ||
           countColourInRegion(window, kOrange, above, matchTolerance) >= kOrangePixels;
}

}  // namespace brisquel::screen
