/*
 * Captures parts of a real X screen and compares them pixel by pixel with windows of known
 * colours. The fixture paints a small square in the top-left and bottom-right corners, and the
 * tests read these back along with a window of their own. Each test runs once per capture method,
 * on a desktop made for that method. Capture rectangles include their right and bottom edges, so
 * {0, 0, 0, 0} is one pixel.
 */
#include "test_display.h"

#include <cstdint>

namespace brisquel::platform::testing {
namespace {

constexpr std::uint32_t kBackground = 0x123456;
constexpr std::uint32_t kSpot = 0xABCDEF;
// The three bytes of each mark differ, so swapped colour channels would show up as a wrong colour.
constexpr std::uint32_t kTopLeftMark = 0xFE0102;
constexpr std::uint32_t kBottomRightMark = 0x03FD04;
constexpr int kMark = 4;

class Capture : public X11Test, public ::testing::WithParamInterface<CaptureMethod> {
  protected:
    void SetUp() override {
        X11Test::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so it must be looked
        // for here before x_ is used.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        // Replaces the desktop the base class made with one that uses the method under test.
        desktop_ = X11Desktop::create(GetParam());
        ASSERT_NE(desktop_, nullptr);
        screen_ = x_->screenSize();
        // Unmanaged squares in two corners of the screen, above everything else.
        x_->open({.position = {0, 0},
                  .size = {kMark, kMark},
                  .colour = kTopLeftMark,
                  .overrideRedirect = true});
        x_->open({.position = {screen_.width - kMark, screen_.height - kMark},
                  .size = {kMark, kMark},
                  .colour = kBottomRightMark,
                  .overrideRedirect = true});
    }

    // The colour the screen shows at a point: a corner square, or black off the screen.
    std::uint32_t expectedAt(Point p) const {
        if (p.x < 0 || p.y < 0 || p.x >= screen_.width || p.y >= screen_.height) {
            return 0;
        }
        // Holds only for points inside the two squares: any other point on the screen is taken for
        // the bottom-right one. Rectangles checked with it must keep their on-screen part within
        // kMark pixels of those corners.
        return p.x < kMark && p.y < kMark ? kTopLeftMark : kBottomRightMark;
    }

    Size screen_;
};

TEST_P(Capture, CopiesWindowPixelsExactly) {
    // Without this check a desktop that fell back to the other method would pass, and one path
    // would go untested.
    EXPECT_EQ(desktop_->capturesThroughSharedMemory(), GetParam() == CaptureMethod::SharedMemory);
    const Window w = x_->open({.title = "Brisquel colours",
                               .position = {200, 200},
                               .size = {60, 40},
                               .colour = kBackground});
    x_->openChild(w, {10, 20}, {5, 7}, kSpot);
    const Point origin = x_->clientOrigin(w);
    // Polls the child's first pixel until it is painted, so the full capture below does not come
    // too early.
    ASSERT_TRUE(eventually([&] {
        const Bitmap shot =
            desktop_->captureScreen({origin.x + 10, origin.y + 20, origin.x + 10, origin.y + 20});
        return shot.row(0)[0] == kSpot;
    }));

    const Bitmap shot = desktop_->captureScreen({origin.x, origin.y, origin.x + 59, origin.y + 39});
    ASSERT_EQ(shot.size(), (Size{60, 40}));
    // The child covers x 10 to 14 and y 20 to 26. The probes take its first and last pixel and the
    // neighbours just right of, below and left of it.
    const struct {
        int x, y;
        std::uint32_t colour;
    } probes[] = {
        {0, 0, kBackground},   {59, 39, kBackground}, {10, 20, kSpot},      {14, 26, kSpot},
        {15, 26, kBackground}, {14, 27, kBackground}, {9, 20, kBackground},
    };
    for (const auto& p : probes) {
        EXPECT_EQ(shot.row(p.y)[p.x], p.colour) << p.x << "," << p.y;
    }
    // row() gives the raw 0xRRGGBB value, while colorAt() must return the channels as rgb() packs
    // them.
    EXPECT_EQ(shot.colorAt(10, 20), rgb(0xAB, 0xCD, 0xEF));
}

TEST_P(Capture, ClipsToTheScreenAndBlackensTheRest) {
    const int w = screen_.width;
    const int h = screen_.height;
    const Rect cases[] = {
        {-3, -2, 1, 1},                // over the top-left corner
        {w - 2, h - 3, w + 2, h + 1},  // over the bottom-right corner
        {w + 10, 5, w + 20, 9},        // wholly off the screen
        {0, 0, 0, 0},                  // one pixel
        {0, 0, kMark - 1, kMark - 1},  // after the larger ones, from the same segment
    };
    for (const Rect& r : cases) {
        const Bitmap shot = desktop_->captureScreen(r);
        // The bitmap keeps the size asked for even where it leaves the screen: {-3, -2, 1, 1}
        // gives 5 x 4 pixels, of which the first three columns and first two rows are black.
        ASSERT_EQ(shot.size(), (Size{r.right - r.left + 1, r.bottom - r.top + 1}));
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                EXPECT_EQ(shot.row(y)[x], expectedAt({r.left + x, r.top + y}))
                    << "rect " << r.left << "," << r.top << " pixel " << x << "," << y;
            }
        }
    }
    // With right one less than left the width is 5 - 5 = 0 pixels, and the next request is for
    // 100,000 x 100,000; both give a null bitmap.
    EXPECT_TRUE(desktop_->captureScreen({5, 5, 4, 5}).isNull());
    EXPECT_TRUE(desktop_->captureScreen({0, 0, 99999, 99999}).isNull());
}

// The first capture on this desktop is the largest possible, followed by the smallest.
TEST_P(Capture, GrowsToAWholeScreenAndBack) {
    const Bitmap whole = desktop_->captureScreen({0, 0, screen_.width - 1, screen_.height - 1});
    ASSERT_EQ(whole.size(), screen_);
    EXPECT_EQ(whole.row(0)[0], kTopLeftMark);
    EXPECT_EQ(whole.row(screen_.height - 1)[screen_.width - 1], kBottomRightMark);
    const Bitmap corner = desktop_->captureScreen({0, 0, 0, 0});
    EXPECT_EQ(corner.row(0)[0], kTopLeftMark);
}

INSTANTIATE_TEST_SUITE_P(BothPaths, Capture,
                         ::testing::Values(CaptureMethod::SharedMemory, CaptureMethod::Plain),
                         [](const auto& info) {
                             // The name becomes part of the test's name, where googletest takes
                             // only letters, digits and underscores.
                             return info.param == CaptureMethod::SharedMemory ? "SharedMemory"
                                                                              : "Plain";
                         });

}  // namespace
}  // namespace brisquel::platform::testing
