// The Win32 backend against real windows of this process, on the desktop Wine (or Windows)
// shows: what it finds, what it captures, where its clicks land.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cmath>

#include "platform/win32/win32_desktop.h"
#include "tests/windows/test_window.h"

using namespace brisquel::platform;
using brisquel::testing::TestWindow;
using brisquel::testing::waitFor;

namespace {

// A picture in which every pixel differs from its neighbours.
Bitmap pattern(int width, int height) {
    Bitmap b(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            b.setColor(x, y,
                       rgb(static_cast<std::uint8_t>(x * 7 + y), static_cast<std::uint8_t>(y * 11),
                           static_cast<std::uint8_t>(x * 3 + y * 5 + 1)));
        }
    }
    return b;
}

// The absolute mouse number of a pixel, as the game-reading code sends it.
std::int32_t normalised(std::int32_t p, std::int32_t extent) {
    return static_cast<std::int32_t>(std::trunc(65535.0 / (extent - 1) * p));
}

bool contains(const std::vector<WindowHandle>& list, WindowHandle w) {
    return std::find(list.begin(), list.end(), w) != list.end();
}

class Win32DesktopTest : public ::testing::Test {
  protected:
    void moveTo(Point p) {
        const Size screen = desktop.screenSize();
        desktop.sendMouseInput(normalised(p.x, screen.width), normalised(p.y, screen.height),
                               kMouseMove | kMouseAbsolute);
        ASSERT_TRUE(waitFor([&] { return desktop.cursorPos() == p; }))
            << "cursor at " << desktop.cursorPos().x << "," << desktop.cursorPos().y;
    }
    void bringToFront(const TestWindow& w) {
        desktop.setForegroundWindow(w.handle());
        SetWindowPos(w.hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        ASSERT_TRUE(waitFor([&] { return desktop.windowAt(centre(w)) == w.handle(); }));
    }
    static Point centre(const TestWindow& w) {
        RECT r{};
        GetWindowRect(w.hwnd(), &r);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    Win32Desktop desktop;
};

}  // namespace

TEST_F(Win32DesktopTest, FindsWindowsFrontToBackWithTheirTitleClassAndState) {
    TestWindow back(L"Brisquel back", {40, 40, 240, 200});
    TestWindow front(L"Brisquel front \u00e9", {60, 60, 260, 220});
    TestWindow hidden(L"Brisquel hidden", {80, 80, 180, 180}, WS_POPUP);
    TestWindow minimised(L"Brisquel minimised", {90, 90, 290, 290},
                         WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    ShowWindow(minimised.hwnd(), SW_MINIMIZE);
    bringToFront(back);
    bringToFront(front);

    const auto windows = desktop.topLevelWindows();
    const auto at = [&](const TestWindow& w) {
        return std::find(windows.begin(), windows.end(), w.handle()) - windows.begin();
    };
    ASSERT_TRUE(contains(windows, front.handle()));
    ASSERT_TRUE(contains(windows, back.handle()));
    EXPECT_LT(at(front), at(back));

    const auto info = desktop.windowInfo(front.handle());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->title, "Brisquel front \xc3\xa9");
    EXPECT_EQ(info->className, "BrisquelTestWindow");
    EXPECT_EQ(info->rect, (Rect{60, 60, 260, 220}));
    EXPECT_TRUE(info->visible);
    EXPECT_FALSE(info->minimised);
    EXPECT_TRUE(info->ownProcess);
    EXPECT_FALSE(info->shellRole);

    EXPECT_FALSE(desktop.windowInfo(hidden.handle())->visible);
    ASSERT_TRUE(waitFor([&] { return desktop.windowInfo(minimised.handle())->minimised; }));
    EXPECT_EQ(desktop.parentOf(front.handle()), kNoWindow);
    EXPECT_TRUE(desktop.isWindow(desktop.desktopWindow()));
    EXPECT_EQ(desktop.foregroundWindow(), front.handle());
}

TEST_F(Win32DesktopTest, CapturesTheScreenPixelForPixelAndBlackBeyondIt) {
    TestWindow window(L"Brisquel capture", {100, 120, 164, 168});
    const Bitmap picture = pattern(64, 48);
    window.show(picture);
    bringToFront(window);
    Bitmap shot;
    ASSERT_TRUE(waitFor([&] {
        shot = desktop.captureScreen({100, 120, 163, 167});
        return shot == picture;
    })) << "the capture never matched the window's pixels";

    // Part of a rectangle off the screen's top-left corner reads black.
    const Bitmap edge = desktop.captureScreen({-2, -3, 1, 0});
    ASSERT_EQ(edge.size(), (Size{4, 4}));
    EXPECT_EQ(edge.colorAt(0, 0), 0u);
    EXPECT_EQ(edge.colorAt(1, 2), 0u);
    // Capturing again reuses the same buffer and still reads the window exactly.
    EXPECT_EQ(desktop.captureScreen({110, 130, 119, 139}), picture.cut({10, 10, 19, 19}));
}

TEST_F(Win32DesktopTest, ClicksLandOnTheExactPixel) {
    TestWindow window(L"Brisquel clicks", {200, 150, 500, 350});
    bringToFront(window);
    const Point points[] = {{200, 150}, {201, 151}, {499, 349}, {350, 250}, {333, 217}};
    for (const Point p : points) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        window.clicks.clear();
        moveTo(p);
        desktop.sendMouseInput(0, 0, kMouseLeftDown);
        desktop.sendMouseInput(0, 0, kMouseLeftUp);
        ASSERT_TRUE(waitFor([&] { return window.clicks.size() >= 2; }));
        EXPECT_EQ(window.clicks[0].message, static_cast<UINT>(WM_LBUTTONDOWN));
        EXPECT_EQ(window.clicks[1].message, static_cast<UINT>(WM_LBUTTONUP));
        for (const auto& click : window.clicks) {
            EXPECT_EQ(click.at.x, p.x - 200);
            EXPECT_EQ(click.at.y, p.y - 150);
        }
        // Wine may report the place before for a moment: the cursor settles where it went.
        EXPECT_TRUE(waitFor([&] { return desktop.cursorPos() == p; }));
    }
}

TEST_F(Win32DesktopTest, SeesTheHeldButtonAndControl) {
    TestWindow window(L"Brisquel held", {200, 150, 400, 300});
    bringToFront(window);
    moveTo({300, 200});
    EXPECT_FALSE(desktop.buttonsSwapped());
    desktop.sendMouseInput(0, 0, kMouseLeftDown);
    EXPECT_TRUE(waitFor([&] { return desktop.isButtonDown(PhysicalButton::Left); }));
    EXPECT_FALSE(desktop.isButtonDown(PhysicalButton::Right));
    desktop.sendMouseInput(0, 0, kMouseLeftUp);
    EXPECT_TRUE(waitFor([&] { return !desktop.isButtonDown(PhysicalButton::Left); }));

    desktop.controlPressedSinceLastQuery();
    desktop.sendKey(Key::Control, true);
    EXPECT_TRUE(waitFor([&] { return desktop.isControlDown(); }));
    EXPECT_TRUE(desktop.controlPressedSinceLastQuery());
    EXPECT_FALSE(desktop.controlPressedSinceLastQuery());
    desktop.sendKey(Key::Control, false);
    EXPECT_TRUE(waitFor([&] { return !desktop.isControlDown(); }));
}

TEST_F(Win32DesktopTest, AWindowRaisedOverThePointTakesThePress) {
    TestWindow game(L"Brisquel game", {100, 100, 400, 300});
    const HWND button =
        CreateWindowExW(0, L"BUTTON", L"Deal", WS_CHILD | WS_VISIBLE, 10, 10, 80, 30, game.hwnd(),
                        nullptr, GetModuleHandleW(nullptr), nullptr);
    const auto buttonHandle = static_cast<WindowHandle>(reinterpret_cast<std::uintptr_t>(button));
    bringToFront(game);
    moveTo({140, 120});
    EXPECT_EQ(desktop.windowAt({140, 120}), game.handle());
    EXPECT_EQ(desktop.windowUnderPointer(), buttonHandle);
    EXPECT_EQ(desktop.parentOf(buttonHandle), game.handle());
    const auto children = desktop.descendants(game.handle());
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(children[0].handle, buttonHandle);
    EXPECT_EQ(children[0].title, "Deal");

    TestWindow notice(L"Brisquel notice", {120, 110, 220, 160});
    bringToFront(notice);
    EXPECT_EQ(desktop.windowAt({140, 120}), notice.handle());
    EXPECT_TRUE(waitFor([&] { return desktop.windowUnderPointer() == notice.handle(); }));
    EXPECT_EQ(desktop.parentOf(notice.handle()), kNoWindow);
}

TEST_F(Win32DesktopTest, AWindowClosedMidReadIsJustNotFound) {
    TestWindow window(L"Brisquel closing", {100, 100, 300, 300});
    const WindowHandle handle = window.handle();
    ASSERT_TRUE(desktop.windowInfo(handle));
    window.destroy();
    EXPECT_FALSE(desktop.isWindow(handle));
    EXPECT_FALSE(desktop.windowInfo(handle));
    EXPECT_TRUE(desktop.descendants(handle).empty());
    EXPECT_EQ(desktop.parentOf(handle), kNoWindow);
    EXPECT_FALSE(desktop.setForegroundWindow(handle));
    EXPECT_FALSE(contains(desktop.topLevelWindows(), handle));
    EXPECT_FALSE(desktop.windowInfo(kNoWindow));
}

TEST_F(Win32DesktopTest, ReportsTheScreenAndItsScale) {
    const Size screen = desktop.screenSize();
    EXPECT_EQ(screen,
              (Size{GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)}));
    TestWindow window(L"Brisquel scale", {10, 10, 50, 50});
    const HDC dc = GetDC(nullptr);
    const double systemScale = GetDeviceCaps(dc, LOGPIXELSX) / 96.0;
    ReleaseDC(nullptr, dc);
    EXPECT_DOUBLE_EQ(desktop.displayScale(window.handle()), systemScale);
}
