#include <gtest/gtest.h>

#include <random>

#include "platform/host.h"
#include "screen/matching.h"
#include "screen/matching_search.h"

using namespace brisquel::platform;
using namespace brisquel::screen;

namespace {

// The search written as plainly as the rule reads: positions in reading order, each compared
// row by row from its top-left pixel, a position given up once more than `allowance` pixels
// differ by more than the tolerance in some component.
bool referenceSearch(const Bitmap& picture, const Bitmap& t, int tolerance, int allowance,
                     Point& found) {
    if (t.isNull() || picture.isNull() || allowance < 0) return false;
    if (t.width() > picture.width() || t.height() > picture.height()) return false;
    const auto near = [tolerance](int a, int b) {
        return a - b <= tolerance && b - a <= tolerance;
    };
    for (int oy = 0; oy <= picture.height() - t.height(); ++oy) {
        for (int ox = 0; ox <= picture.width() - t.width(); ++ox) {
            int misses = 0;
            for (int j = 0; j < t.height() && misses <= allowance; ++j) {
                for (int i = 0; i < t.width() && misses <= allowance; ++i) {
                    const ColorRef a = t.colorAt(i, j);
                    const ColorRef b = picture.colorAt(ox + i, oy + j);
                    if (!near(redOf(a), redOf(b)) || !near(greenOf(a), greenOf(b)) ||
                        !near(blueOf(a), blueOf(b))) {
                        ++misses;
                    }
                }
            }
            if (misses <= allowance) {
                found = {ox + t.width() / 2, oy + t.height() / 2};
                return true;
            }
        }
    }
    return false;
}

struct Scene {
    Bitmap picture;
    Bitmap pattern;
};

// Pictures of a few shades, so near matches abound, and templates cut from them, copied from
// elsewhere, or drawn as a plain background with a few marks (the kind that resembles a flat
// screen at its first pixels).
Scene makeScene(std::mt19937& random, int kind) {
    const int palette = 2 + static_cast<int>(random() % 3);
    std::vector<std::uint32_t> shades;
    for (int i = 0; i < palette; ++i) shades.push_back(random() & 0xFFFFFF);
    const auto shade = [&] { return shades[random() % shades.size()] ^ (random() % 3); };

    const int w = 6 + static_cast<int>(random() % 30);
    const int h = 6 + static_cast<int>(random() % 30);
    Bitmap picture(w, h);
    const bool flat = kind % 2 == 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) picture.row(y)[x] = flat ? shades[0] : shade();
    }
    const int tw = 1 + static_cast<int>(random() % std::min(w, 12));
    const int th = 1 + static_cast<int>(random() % std::min(h, 12));
    Bitmap pattern(tw, th);
    pattern.fill(Bitmap::toColorRef(shades[0]));
    for (int marks = static_cast<int>(random() % 4); marks > 0; --marks) {
        pattern.row(static_cast<int>(random() % th))[random() % tw] = shade();
    }
    if (kind % 3 == 0) {
        const int x = static_cast<int>(random() % (w - tw + 1));
        const int y = static_cast<int>(random() % (h - th + 1));
        pattern = picture.cut({x, y, x + tw - 1, y + th - 1});
    }
    if (kind % 5 == 0) {
        picture.blit(pattern, static_cast<int>(random() % w), static_cast<int>(random() % h));
    }
    return {picture, pattern};
}

}  // namespace

TEST(MatchingReference, TheFastSearchAgreesWithThePlainScan) {
    EmptyDesktop desktop;
    WindowMatcher matcher(desktop);
    std::mt19937 random(20240611);
    const int tolerances[] = {0, 0, 1, 2, 25, 70, -1, 300};
    const int percents[] = {0, 0, 5, 10, 15, 50};
    int hits = 0;
    for (int round = 0; round < 3000; ++round) {
        const Scene scene = makeScene(random, round);
        const int tolerance = tolerances[random() % std::size(tolerances)];
        const int percent = percents[random() % std::size(percents)];
        const int allowance =
            fuzzyAllowance(percent, scene.pattern.width(), scene.pattern.height());

        Point expected{-9, -9};
        const bool hit =
            referenceSearch(scene.picture, scene.pattern, tolerance, allowance, expected);
        hits += hit ? 1 : 0;

        matcher.tolerance = tolerance;
        Point found{-9, -9};
        EXPECT_EQ(matcher.matchTemplateFuzzy(scene.picture, scene.pattern, found, percent), hit)
            << "round " << round;
        EXPECT_EQ(found, expected) << "round " << round;

        // The same search in place in the capture, at an offset.
        matcher.capture = Bitmap(scene.picture.width() + 9, scene.picture.height() + 4);
        matcher.capture.blit(scene.picture, 9, 4);
        const Rect region{9, 4, 9 + scene.picture.width() - 1, 4 + scene.picture.height() - 1};
        Point inCapture{-9, -9};
        EXPECT_EQ(matcher.findBitmapInRegionFuzzy(7, scene.pattern, inCapture, region, percent),
                  hit);
        EXPECT_EQ(inCapture, (hit ? Point{expected.x + 9, expected.y + 4} : Point{-9, -9}));
    }
    // Both outcomes must have been exercised for the comparison to mean anything.
    EXPECT_GT(hits, 300);
    EXPECT_LT(hits, 2700);
}

// Rows wide enough for several runs of neighbouring positions and a ragged last run, with the
// unused byte of the picture's pixels set, which must not count as a difference.
TEST(MatchingReference, WideRowsAndTheUnusedByteAgreeWithThePlainScan) {
    EmptyDesktop desktop;
    WindowMatcher matcher(desktop);
    std::mt19937 random(977);
    const int tolerances[] = {0, 1, 25, 70, 300};
    const int percents[] = {5, 10, 15, 50};
    int hits = 0;
    for (int round = 0; round < 400; ++round) {
        const Scene scene = makeScene(random, round);
        const int copies = 3 + static_cast<int>(random() % 5);
        Bitmap picture(scene.picture.width() * copies + static_cast<int>(random() % 4),
                       scene.picture.height());
        for (int c = 0; c < copies; ++c) {
            picture.blit(scene.picture, c * scene.picture.width(), 0);
        }
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) picture.row(y)[x] |= (random() & 0xFF) << 24;
        }
        // The template's last copy alone may be present, far to the right.
        if (round % 4 == 0) {
            picture.blit(scene.pattern, picture.width() - scene.pattern.width(), 0);
        }
        const int tolerance = tolerances[random() % std::size(tolerances)];
        const int percent = percents[random() % std::size(percents)];
        const int allowance =
            fuzzyAllowance(percent, scene.pattern.width(), scene.pattern.height());

        Point expected{-9, -9};
        const bool hit = referenceSearch(picture, scene.pattern, tolerance, allowance, expected);
        hits += hit ? 1 : 0;
        matcher.tolerance = tolerance;
        Point found{-9, -9};
        EXPECT_EQ(matcher.matchTemplateFuzzy(picture, scene.pattern, found, percent), hit)
            << "round " << round;
        EXPECT_EQ(found, expected) << "round " << round;
    }
    EXPECT_GT(hits, 40);
    EXPECT_LT(hits, 360);
}
