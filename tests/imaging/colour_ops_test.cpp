/*
 * Pins down colour counting, pixel search and two-colour thresholding on pictures small enough to
 * check by hand. Tables of cases vary one bound, mode or tolerance at a time. The search tests
 * share findFixture(), and they tell a search that finds nothing, which sets the point to (-1,
 * -1), from one that starts outside the picture, which leaves the point as it was.
 */
#include <gtest/gtest.h>

#include "imaging/colour_ops.h"

using namespace brisquel;
using namespace brisquel::platform;

TEST(CountColour, BoundsAreInclusiveOnEveryComponent) {
    struct Case {
        ColorRef pixel;
        int tolerance;
        bool counted;
    };
    // 0x212121 is 33 in every component, so tolerance 5 accepts 28 to 38: 38 and 28 count, 39 and
    // 27 do not. A tolerance of -1 leaves an empty range that even an exact match fails.
    const Case cases[] = {
        {rgb(38, 28, 33), 5, true},   {rgb(39, 33, 33), 5, false}, {rgb(28, 38, 33), 5, true},
        {rgb(33, 33, 27), 5, false},  {rgb(33, 33, 33), 0, true},  {rgb(33, 33, 34), 0, false},
        {rgb(33, 33, 33), -1, false},
    };
    for (const Case& c : cases) {
        Bitmap b(2, 1);
        b.setColor(1, 0, c.pixel);
        // This neighbour is too far from 33 for the tolerances used, so the count is 1 or 0 by the
        // other pixel alone.
        b.setColor(0, 0, rgb(200, 200, 200));
        EXPECT_EQ(countColour(b, 0x212121, c.tolerance), c.counted ? 1 : 0)
            << std::hex << c.pixel << " t=" << std::dec << c.tolerance;
    }
    Bitmap any(3, 2);
    any.setColor(1, 1, 0xFFFFFF);
    // 128 - 255 and 128 + 255 both leave the byte range; the limits must not wrap, and all six
    // pixels count.
    EXPECT_EQ(countColour(any, 0x808080, 255), 6);
    EXPECT_EQ(countColour(Bitmap{}, 0, 255), 0);
}

namespace {

// . . . . .
// . A . A .
// A . . . .
// . . . A .
Bitmap findFixture() {
    // Two matches share column 3 and two share row 1, so the cases show how ties are settled.
    Bitmap b(5, 4);
    for (const auto& [x, y] : {std::pair{1, 1}, {3, 1}, {0, 2}, {3, 3}}) b.setColor(x, y, 0xA0);
    return b;
}

}  // namespace

TEST(FindColourPixel, ModesAndDirectionsPickTheirPixel) {
    struct Case {
        int x0, y0, x1, y1, mode, direction;
        bool inclusive;
        Point expected;
    };
    // Mode 0 searches by column and mode 1 by row; direction 0 takes the low end and 1 the high
    // end. With x1 = 3 excluded, columns 0 to 2 remain and the largest match is (1, 1); inclusive
    // adds column 3 and gives (3, 1).
    const Case cases[] = {
        {0, 0, 5, 4, 0, 0, false, {0, 2}},    // smallest x
        {0, 0, 5, 4, 0, 1, false, {3, 1}},    // largest x, topmost of equal x
        {0, 0, 5, 4, 1, 0, false, {1, 1}},    // first row with a match, its leftmost
        {0, 0, 5, 4, 1, 1, false, {3, 3}},    // last row with a match
        {0, 0, 5, 3, 1, 1, false, {0, 2}},    // y1 excluded
        {0, 0, 5, 2, 1, 1, true, {0, 2}},     // inclusive takes y1 in
        {0, 0, 3, 4, 0, 1, false, {1, 1}},    // x1 excluded
        {0, 0, 3, 4, 0, 1, true, {3, 1}},     // inclusive takes x1 in
        {2, 2, 99, 99, 0, 0, false, {3, 3}},  // bounds limited to the picture
        {-5, -5, 2, 2, 1, 0, false, {1, 1}},  // a negative start counts as 0
        {0, 0, 5, 4, 2, 0, false, {-1, -1}},  // no such mode
        {0, 0, 5, 4, 0, 2, false, {-1, -1}},  // no such direction
        {4, 0, 5, 4, 0, 0, false, {-1, -1}},  // inside, but no match
        {3, 3, 2, 2, 1, 0, false, {-1, -1}},  // empty area
    };
    const Bitmap b = findFixture();
    for (const Case& c : cases) {
        // Starting from a point that no case expects proves that a miss overwrites it with (-1,
        // -1).
        Point found{7, 7};
        const bool hit = findColourPixel(b, 0xA0, found, c.x0, c.y0, c.x1, c.y1, c.mode,
                                         c.direction, c.inclusive, 0);
        EXPECT_EQ(found, c.expected) << c.x0 << "," << c.y0 << "," << c.x1 << "," << c.y1 << " m"
                                     << c.mode << " d" << c.direction;
        EXPECT_EQ(hit, c.expected.x != -1);
    }
}

TEST(FindColourPixel, AnAreaStartingOutsideLeavesThePointAlone) {
    const Bitmap b = findFixture();
    // The picture is 5 by 4, so x 5 and y 4 are the first positions outside it.
    for (const auto& [x0, y0] : {std::pair{5, 0}, {0, 4}, {50, 50}}) {
        Point found{7, 7};
        EXPECT_FALSE(findColourPixel(b, 0xA0, found, x0, y0, 9, 9, 0, 0, true, 0));
        EXPECT_EQ(found, (Point{7, 7}));
    }
    Point found{7, 7};
    EXPECT_FALSE(findColourPixel(Bitmap{}, 0xA0, found, 0, 0, 1, 1, 0, 0, false, 0));
    EXPECT_EQ(found, (Point{7, 7}));
}

TEST(FindColourPixel, UsesTheTolerance) {
    const Bitmap b = findFixture();
    Point found;
    // 0xA3 and 0xA0 differ by 3, so tolerance 2 misses and 3 hits.
    EXPECT_FALSE(findColourPixel(b, 0xA3, found, 0, 0, 5, 4, 1, 0, false, 2));
    EXPECT_TRUE(findColourPixel(b, 0xA3, found, 0, 0, 5, 4, 1, 0, false, 3));
    EXPECT_EQ(found, (Point{1, 1}));
}

TEST(ThresholdToTwoColours, RepaintsEveryPixelAndMayReplaceItsInput) {
    Bitmap b(3, 1);
    b.setColor(0, 0, rgb(250, 250, 250));
    b.setColor(1, 0, rgb(243, 255, 250));
    b.setColor(2, 0, rgb(10, 10, 10));
    Bitmap out;
    // Tolerance 11 accepts components from 244 up: 250 passes, while a single 243 sends the second
    // pixel to the other colour.
    EXPECT_TRUE(thresholdToTwoColours(b, 0xFFFFFF, 0x000000, out, 11));
    EXPECT_EQ(out.colorAt(0, 0), 0xFFFFFFu);
    EXPECT_EQ(out.colorAt(1, 0), 0x000000u);
    EXPECT_EQ(out.colorAt(2, 0), 0x000000u);

    // The same bitmap is input and output here. Nothing matches, so the result is false, yet every
    // pixel is still repainted.
    EXPECT_FALSE(thresholdToTwoColours(b, 0x00FF00, 0x123456, b, 0));
    ASSERT_EQ(b.size(), (Size{3, 1}));
    for (int x = 0; x < 3; ++x) EXPECT_EQ(b.colorAt(x, 0), 0x123456u);

    Bitmap untouched(1, 1);
    // An empty input returns before the output is replaced.
    EXPECT_FALSE(thresholdToTwoColours(Bitmap{}, 0, 0, untouched, 0));
    EXPECT_FALSE(untouched.isNull());
}
