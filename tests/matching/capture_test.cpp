#include <gtest/gtest.h>

#include "platform/context.h"
#include "platform/sim/sim_desktop.h"
#include "screen/matching.h"

using namespace brisquel::platform;
using namespace brisquel::screen;

namespace {

class Capture : public ::testing::Test {
  protected:
    void SetUp() override { setDesktop(&desktop); }
    void TearDown() override {
        setDesktop(nullptr);
        windowCapture = Bitmap{};
    }
    SimDesktop desktop{Size{400, 300}};
};

}  // namespace

TEST_F(Capture, TakesTheWindowRectangleOneColumnAndRowLarger) {
    desktop.setBackground(rgb(0, 0, 99));
    Bitmap face(100, 50);
    face.fill(rgb(200, 0, 0));
    face.setColor(0, 0, rgb(1, 2, 3));
    SimWindow window;
    window.rect = {10, 20, 110, 70};
    window.draw = SimWindow::picture(face);
    const WindowHandle handle = desktop.addWindow(window);

    captureWindow(handle, windowCapture);
    ASSERT_EQ(windowCapture.size(), (Size{101, 51}));
    EXPECT_EQ(windowCapture.colorAt(0, 0), rgb(1, 2, 3));
    EXPECT_EQ(windowCapture.colorAt(99, 49), rgb(200, 0, 0));
    EXPECT_EQ(windowCapture.colorAt(100, 50), rgb(0, 0, 99));  // the desktop beyond the window

    // Cuts from the desktop window read the screen; any other handle reads the capture.
    EXPECT_EQ(cutRegion(desktop.desktopWindow(), {10, 20, 10, 20}).colorAt(0, 0), rgb(1, 2, 3));
    EXPECT_EQ(cutRegion(handle, {0, 0, 0, 0}).colorAt(0, 0), rgb(1, 2, 3));
    EXPECT_EQ(cutRegion(12345, {0, 0, 0, 0}).colorAt(0, 0), rgb(1, 2, 3));
    Point found;
    EXPECT_TRUE(findBitmapInRegion(desktop.desktopWindow(), face.cut({0, 0, 2, 2}), found,
                                   {0, 0, 399, 299}));
    EXPECT_EQ(found, (Point{11, 21}));

    desktop.closeWindow(handle);
    captureWindow(handle, windowCapture);
    EXPECT_TRUE(windowCapture.isNull());
}
