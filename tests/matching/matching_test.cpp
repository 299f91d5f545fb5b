#include <gtest/gtest.h>

#include <filesystem>

#include "platform/bmp.h"
#include "platform/host.h"
#include "platform/paths.h"
#include "screen/matching.h"
#include "screen/matching_search.h"
#include "screen/matching_templates.h"

using namespace brisquel::platform;
using namespace brisquel::screen;
using brisquel::ProgramPlace;

namespace {

// Not the desktop's own window, so searches with this handle read the capture that the test has
// painted.
constexpr WindowHandle kGame = 42;

// A picture whose every pixel differs from its neighbours.
Bitmap pattern(int w, int h, std::uint32_t seed = 1) {
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The casts wrap red and green at 256. Blue stays at 200 while the background has 30,
            // so no pattern pixel can pass for background in an exact search; the seed changes red
            // alone.
            b.setColor(x, y,
                       rgb(static_cast<std::uint8_t>(seed * 31 + x * 17 + y * 5),
                           static_cast<std::uint8_t>(x * 3 + y * 29), 200));
        }
    }
    return b;
}

Bitmap background(int w, int h) {
    Bitmap b(w, h);
    b.fill(rgb(10, 20, 30));
    return b;
}

class Matching : public ::testing::Test {
  protected:
    // Declared before the matcher, which is built from it; members are initialised in this order.
    EmptyDesktop desktop;
    WindowMatcher matcher{desktop};
};

}  // namespace

TEST_F(Matching, TheFirstHitInReadingOrderWins) {
    const Bitmap t = pattern(4, 3);
    struct Case {
        std::vector<Point> copies;
        Point first;
    };
    // Copies are painted in the order listed, which differs from reading order in the first case,
    // so the result can't come from painting order. The last case sits at 50 - 4 = 46 and 40 - 3 =
    // 37, the furthest a 4 x 3 template can go.
    const Case cases[] = {
        {{{30, 5}, {5, 10}, {10, 5}}, {10, 5}},  // upper wins; on one row, the left one
        {{{5, 10}, {6, 9}}, {6, 9}},
        {{{0, 0}, {40, 30}}, {0, 0}},
        {{{46, 37}}, {46, 37}},  // the last position
    };
    for (const Case& c : cases) {
        Bitmap picture = background(50, 40);
        for (const Point& p : c.copies) picture.blit(t, p.x, p.y);
        Point found{-7, -7};
        ASSERT_TRUE(matcher.matchTemplate(picture, t, found));
        // Half the template's size, rounded down, is added to its top-left corner: 4 / 2 = 2 and 3
        // / 2 = 1.
        EXPECT_EQ(found, (Point{c.first.x + 2, c.first.y + 1}));
    }
}

TEST_F(Matching, ReportsTheCentreOrThePixelRightOfAndBelowIt) {
    for (const auto& [w, h] : {std::pair{1, 1}, {3, 3}, {4, 4}, {3, 4}, {12, 27}, {11, 11}}) {
        Bitmap picture = background(60, 60);
        picture.blit(pattern(w, h), 7, 9);
        Point found;
        ASSERT_TRUE(matcher.matchTemplate(picture, pattern(w, h), found)) << w << "x" << h;
        // An even size has no middle pixel: of columns 0 to 3, column 2 is reported. For 12 x 27
        // the point is (7 + 6, 9 + 13) = (13, 22).
        EXPECT_EQ(found, (Point{7 + w / 2, 9 + h / 2})) << w << "x" << h;
    }
}

TEST_F(Matching, RegionSearchesAddTheRegionsCorner) {
    matcher.capture = background(300, 200);
    matcher.capture.blit(pattern(12, 27), 105, 47);
    Point found;
    ASSERT_TRUE(matcher.findBitmapInRegion(kGame, pattern(12, 27), found, {5, 7, 250, 150}));
    // In capture coordinates: 105 + 6 = 111 and 47 + 13 = 60. Counted from the region's corner it
    // would be (106, 53).
    EXPECT_EQ(found, (Point{111, 60}));
    // The same answer when the region reaches outside the capture and is cut first.
    ASSERT_TRUE(matcher.findBitmapInRegion(kGame, pattern(12, 27), found, {5, 7, 350, 250}));
    EXPECT_EQ(found, (Point{111, 60}));
}

TEST_F(Matching, RegionsOfTheTemplatesSizeOrSmaller) {
    matcher.capture = background(100, 100);
    matcher.capture.blit(pattern(11, 11), 20, 30);
    struct Case {
        Rect region;
        bool found;
    };
    // Region edges are inclusive, so 20 to 30 is 11 columns, just enough for the 11 x 11 template.
    const Case cases[] = {
        {{20, 30, 30, 40}, true},   // exactly the template's size: one position
        {{21, 30, 31, 40}, false},  // the same size, one column off
        {{20, 30, 29, 40}, false},  // one column narrower than the template
        {{20, 30, 30, 39}, false},  // one row shorter
        {{30, 40, 20, 30}, false},  // inverted
    };
    for (const Case& c : cases) {
        // A point no hit could give, to show that a failed search leaves the caller's value
        // untouched.
        Point found{-5, -5};
        EXPECT_EQ(matcher.findBitmapInRegion(kGame, pattern(11, 11), found, c.region), c.found)
            << c.region.left << "," << c.region.top;
        EXPECT_EQ(found, (c.found ? Point{25, 35} : Point{-5, -5}));
    }
    Point found;
    // A template wider than the picture, an empty template and an empty picture each count as not
    // found.
    EXPECT_FALSE(matcher.matchTemplate(pattern(5, 5), pattern(6, 5), found));
    EXPECT_FALSE(matcher.matchTemplate(pattern(5, 5), Bitmap{}, found));
    EXPECT_FALSE(matcher.matchTemplate(Bitmap{}, pattern(1, 1), found));
}

TEST_F(Matching, OutsideTheCaptureIsBlack) {
    matcher.capture = background(20, 20);
    Bitmap black(3, 3);
    Point found;
    ASSERT_TRUE(matcher.findBitmapInRegion(kGame, black, found, {-4, 5, 10, 10}));
    // The region begins at column -4, where the cut is black, so its first position already
    // matches; the centre is (-4 + 1, 5 + 1).
    EXPECT_EQ(found, (Point{-3, 6}));
    EXPECT_EQ(matcher.cutRegion(kGame, {0, 0, 0, 0}).size(), (Size{1, 1}));
    // The capture ends at column and row 19, so (1, 1) of this cut lies beyond it and (0, 0) is
    // its last pixel.
    EXPECT_EQ(matcher.cutRegion(kGame, {19, 19, 20, 20}).colorAt(1, 1), 0u);
    EXPECT_EQ(matcher.cutRegion(kGame, {19, 19, 20, 20}).colorAt(0, 0), rgb(10, 20, 30));
}

TEST_F(Matching, ToleranceAndFuzzyAllowanceDecideAOnePixelDifference) {
    const Bitmap t = pattern(13, 15);
    Bitmap picture = background(40, 40);
    picture.blit(t, 9, 4);
    // Red is the lowest byte of a colour, so adding 1 changes red alone. The pixel is (6, 6) of
    // the template, whose red is 163, so nothing carries into green.
    picture.setColor(15, 10, picture.colorAt(15, 10) + 1);  // red one step away
    Point found;
    EXPECT_FALSE(matcher.matchTemplate(picture, t, found));
    EXPECT_FALSE(matcher.matchTemplateFuzzy(picture, t, found, 0));
    EXPECT_TRUE(matcher.matchTemplateFuzzy(picture, t, found, 1));  // 1 % of 195 allows one pixel
    matcher.tolerance = 1;
    EXPECT_TRUE(matcher.matchTemplate(picture, t, found));
    EXPECT_EQ(found, (Point{15, 11}));
    // With a negative tolerance even equal pixels differ, since a difference of 0 is more than -1.
    matcher.tolerance = -1;
    EXPECT_FALSE(matcher.matchTemplate(picture, t, found));
}

TEST_F(Matching, FuzzyAllowanceIsTruncatedInSinglePrecision) {
    struct Case {
        int percent, width, height, allowance;
    };
    // 10 % of 13 x 15 = 195 pixels is 19.5, cut to 19. The result is capped at the template's
    // pixel count, so 1000 % of 25 gives 25, and a negative percentage gives -1, not the -2 that
    // truncating -2.5 would give.
    const Case cases[] = {
        {10, 13, 15, 19}, {15, 13, 15, 29}, {10, 19, 19, 36}, {0, 19, 19, 0},
        {1, 13, 15, 1},   {100, 5, 5, 25},  {1000, 5, 5, 25}, {-10, 5, 5, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fuzzyAllowance(c.percent, c.width, c.height), c.allowance)
            << c.percent << "% of " << c.width << "x" << c.height;
    }
}

TEST_F(Matching, FuzzySearchesAcceptUpToTheAllowance) {
    const Bitmap t = pattern(13, 15);
    // The 10 % allowance for 195 pixels is 19, so 19 misses pass and 20 fail; 15 % allows 29 and
    // accepts both.
    for (const auto& [misses, found10] : {std::pair{19, true}, {20, false}}) {
        Bitmap copy = t;
        // Spoils a different pixel each time: rows 0 to 14 of column 0 first, then column 3 from
        // row 0. Flipping the top bit moves each component by 128, so each spoilt pixel is exactly
        // one miss.
        for (int i = 0; i < misses; ++i) copy.row(i % 15)[i / 15 * 3] ^= 0x808080;
        matcher.capture = background(60, 60);
        matcher.capture.blit(copy, 30, 20);
        Point found;
        EXPECT_EQ(matcher.findBitmapInRegionFuzzy(kGame, t, found, {0, 0, 59, 59}, 10), found10)
            << misses;
        EXPECT_TRUE(matcher.findBitmapInRegionFuzzy(kGame, t, found, {0, 0, 59, 59}, 15)) << misses;
        EXPECT_EQ(found, (Point{36, 27}));
    }
}

TEST_F(Matching, CountsColoursInARegionAndFindsPixelsWithTheSharedTolerance) {
    matcher.capture = background(20, 20);
    matcher.capture.fillRect({2, 2, 4, 3}, rgb(162, 52, 15));
    // Off the counted colour by 4 in red and 2 in green: outside tolerance 0, inside tolerance 5.
    matcher.capture.setColor(5, 3, rgb(166, 50, 15));
    // The constant is rgb(162, 52, 15) with blue in the high byte. The filled block has 3 x 2 = 6
    // such pixels.
    EXPECT_EQ(matcher.countColourInRegion(kGame, 0x0F34A2, {0, 0, 19, 19}, 0), 6);
    // Columns 3 to 5 hold four pixels of the block and the near one, which tolerance 5 lets in.
    EXPECT_EQ(matcher.countColourInRegion(kGame, 0x0F34A2, {3, 0, 5, 19}, 5), 5);
    // Only (2, 2) of the block lies in this region; the part outside the capture adds nothing.
    EXPECT_EQ(matcher.countColourInRegion(kGame, 0x0F34A2, {-10, -10, 2, 2}, 0), 1);

    Point found;
    EXPECT_TRUE(matcher.findColourPixel(matcher.capture, rgb(166, 50, 15), found, 0, 0, 20, 20, 0,
                                        1, false));
    EXPECT_EQ(found, (Point{5, 3}));
    matcher.tolerance = 4;
    EXPECT_TRUE(matcher.findColourPixel(matcher.capture, rgb(166, 50, 15), found, 0, 0, 20, 20, 0,
                                        0, false));
    // At tolerance 4 the block's red of 162 passes for 166, and (2, 2) comes before (5, 3) in
    // reading order.
    EXPECT_EQ(found, (Point{2, 2}));
}

TEST_F(Matching, TemplatesComeFromTheUsersFolderOrTheMatchersOverride) {
    constexpr int kFileId = 90001;
    constexpr int kMissingId = 90002;
    constexpr int kOverrideId = 90003;
    const std::filesystem::path folder = std::filesystem::path(executableFolder()) / "templates";
    std::filesystem::create_directories(folder);
    const auto file = folder / (std::to_string(kFileId) + ".bmp");
    ASSERT_TRUE(writeBmp24(file.string(), pattern(6, 5)));
    // Only the folder the cache is given counts.
    EXPECT_TRUE(loadTemplate(kFileId).isNull());
    readUserTemplatesFrom(ProgramPlace(executableFolder()));
    EXPECT_EQ(loadTemplate(kFileId), pattern(6, 5));
    std::filesystem::remove(file);
    EXPECT_EQ(loadTemplate(kFileId), pattern(6, 5));  // read once per run

    EXPECT_TRUE(loadTemplate(kMissingId).isNull());
    matcher.capture = background(30, 30);
    Point found{1, 1};
    EXPECT_FALSE(matcher.findTemplate(kGame, kMissingId, found, {0, 0, 29, 29}));
    EXPECT_EQ(found, (Point{1, 1}));

    matcher.capture.blit(pattern(5, 5, 3), 10, 12);
    matcher.overrideTemplate(kOverrideId, pattern(5, 5, 3));
    ASSERT_TRUE(matcher.findTemplate(kGame, kOverrideId, found, {0, 0, 29, 29}));
    EXPECT_EQ(found, (Point{12, 14}));
    ASSERT_TRUE(matcher.findTemplateFuzzy(kGame, kOverrideId, found, {8, 8, 29, 29}, 10));
    EXPECT_EQ(found, (Point{12, 14}));
    // The override belongs to its matcher: another one has no picture for the id.
    WindowMatcher other(desktop);
    other.capture = matcher.capture;
    EXPECT_FALSE(other.findTemplate(kGame, kOverrideId, found, {0, 0, 29, 29}));
}
