/*
 * Puts a window on a simulated desktop, captures it into the matcher and checks whether later cuts
 * and searches read the screen or that capture.
 */
#include <gtest/gtest.h>

#include "platform/sim/sim_desktop.h"
#include "screen/matching.h"

using namespace brisquel::platform;
using namespace brisquel::screen;

namespace {

class Capture : public ::testing::Test {
  protected:
    SimDesktop desktop{Size{400, 300}};
    WindowMatcher matcher{desktop};
};

}  // namespace

TEST_F(Capture, TakesTheWindowRectangleOneColumnAndRowLarger) {
    desktop.setBackground(rgb(0, 0, 99));
    Bitmap face(100, 50);
    face.fill(rgb(200, 0, 0));
    // Marks the window's corner, so that a capture shifted by one pixel would be noticed.
    face.setColor(0, 0, rgb(1, 2, 3));
    SimWindow window;
    window.rect = {10, 20, 110, 70};
    window.draw = SimWindow::picture(face);
    const WindowHandle handle = desktop.addWindow(window);

    captureWindow(desktop, handle, matcher.capture);
    // The window is 110 - 10 = 100 columns wide, its right edge excluded; the capture takes in
    // column 110 and row 70 as well.
    ASSERT_EQ(matcher.capture.size(), (Size{101, 51}));
    EXPECT_EQ(matcher.capture.colorAt(0, 0), rgb(1, 2, 3));
    EXPECT_EQ(matcher.capture.colorAt(99, 49), rgb(200, 0, 0));
    EXPECT_EQ(matcher.capture.colorAt(100, 50), rgb(0, 0, 99));  // the desktop beyond the window

    // Cuts from the desktop window read the screen; any other handle reads the capture.
    EXPECT_EQ(matcher.cutRegion(desktop.desktopWindow(), {10, 20, 10, 20}).colorAt(0, 0),
              rgb(1, 2, 3));
    EXPECT_EQ(matcher.cutRegion(handle, {0, 0, 0, 0}).colorAt(0, 0), rgb(1, 2, 3));
    EXPECT_EQ(matcher.cutRegion(12345, {0, 0, 0, 0}).colorAt(0, 0), rgb(1, 2, 3));
    Point found;
    EXPECT_TRUE(matcher.findBitmapInRegion(desktop.desktopWindow(), face.cut({0, 0, 2, 2}), found,
                                           {0, 0, 399, 299}));
    // The cut's edges are inclusive, so it is 3 x 3 and its centre is (10 + 1, 20 + 1).
    EXPECT_EQ(found, (Point{11, 21}));

    desktop.closeWindow(handle);
    captureWindow(desktop, handle, matcher.capture);
    // Capturing a closed window empties the bitmap, so no old picture is left to search.
    EXPECT_TRUE(matcher.capture.isNull());
}
