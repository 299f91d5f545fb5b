// The KWin desktop against a real compositor: run by browser_test.sh inside a headless kwin
// with a browser, a native Wayland client, showing a loopback page of one colour whose title
// changes when the mouse button goes down on it and when Ctrl+0 is pressed, and another
// window (the practice game's) laid over part of the page.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>

#include "platform/bitmap.h"
#include "platform/kwin/kwin_desktop.h"
#include "platform/kwin/kwin_windows.h"

namespace brisquel::platform {
namespace {

std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Polls until `done` holds or about `limitMs` pass.
template <typename F>
bool waitFor(F done, int limitMs) {
    for (int waited = 0; waited < limitMs; waited += 50) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return done();
}

// The pixel of the window's picture, captured whole as the game window is.
ColorRef colourAt(Desktop& desktop, WindowHandle w, Point p) {
    const auto info = desktop.windowInfo(w);
    if (!info) return 0;
    const Rect& r = info->rect;
    return desktop.captureScreen({r.left, r.top, r.right, r.bottom})
        .colorAt(p.x - r.left, p.y - r.top);
}

class KWinDesktopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (env("BRISQUEL_TEST_CLASS").empty()) GTEST_SKIP() << "not inside a kwin session";
        desktop = KWinDesktop::create();
        ASSERT_NE(desktop, nullptr);
        ASSERT_TRUE(desktop->waitForWindows(std::chrono::seconds(10)));
    }

    // The visible window of the class, as the game-window search finds it.
    WindowHandle byClass(const std::string& className) {
        for (WindowHandle w : desktop->topLevelWindows()) {
            const auto info = desktop->windowInfo(w);
            if (info && info->className == className && info->visible) return w;
        }
        return kNoWindow;
    }

    std::unique_ptr<KWinDesktop> desktop;
};

constexpr ColorRef kPageColour = rgb(0x12, 0x34, 0x56);

TEST_F(KWinDesktopTest, FindsTheBrowserByClassCapturesItsPageUnderAnotherWindowAndReachesIt) {
    const std::string browserClass = env("BRISQUEL_TEST_CLASS");
    const std::string coverClass = env("BRISQUEL_TEST_COVER_CLASS");
    WindowHandle w = kNoWindow, cover = kNoWindow;
    ASSERT_TRUE(waitFor([&] { return (w = byClass(browserClass)) != kNoWindow; }, 30'000))
        << "no visible window of class " << browserClass;
    ASSERT_TRUE(waitFor([&] { return (cover = byClass(coverClass)) != kNoWindow; }, 30'000))
        << "no visible window of class " << coverClass;

    // The middle of the window's lower half lies in the page, below the browser's bars.
    Point inPage;
    const auto pageShows = [&] {
        const auto info = desktop->windowInfo(w);
        if (!info) return false;
        inPage = {(info->rect.left + info->rect.right) / 2,
                  info->rect.top + (info->rect.bottom - info->rect.top) * 3 / 4};
        return colourAt(*desktop, w, inPage) == kPageColour;
    };
    ASSERT_TRUE(waitFor(pageShows, 30'000))
        << "page colour not captured: " << std::hex << colourAt(*desktop, w, inPage);
    const auto info = desktop->windowInfo(w);
    ASSERT_TRUE(info.has_value());
    EXPECT_FALSE(info->minimised);
    EXPECT_FALSE(info->shellRole);
    EXPECT_GT(info->rect.right - info->rect.left, 450);

    // The other window lies over the middle of the page; the window's own picture still shows
    // the page there, as the game must be read where another window covers it.
    const auto coverInfo = desktop->windowInfo(cover);
    ASSERT_TRUE(coverInfo.has_value());
    const Point covered{coverInfo->rect.left + 5, coverInfo->rect.top + 5};
    ASSERT_EQ(desktop->windowAt(covered), cover) << "the other window is not in front there";
    EXPECT_EQ(colourAt(*desktop, w, covered), kPageColour);
    EXPECT_EQ(colourAt(*desktop, w, {covered.x + 20, covered.y + 20}), kPageColour);

    ASSERT_TRUE(desktop->setForegroundWindow(w));
    EXPECT_TRUE(waitFor([&] { return desktop->foregroundWindow() == w; }, 5000));
    EXPECT_EQ(desktop->windowAt(covered), w) << "the browser was not raised";

    const auto titleHas = [&](const char* text) {
        const auto now = desktop->windowInfo(w);
        return now && now->title.find(text) != std::string::npos;
    };
    const Size screen = desktop->screenSize();
    ASSERT_GT(screen.width, 1);
    desktop->sendMouseInput(inPage.x * 65535 / (screen.width - 1),
                            inPage.y * 65535 / (screen.height - 1), kMouseMove | kMouseAbsolute);
    EXPECT_EQ(desktop->cursorPos(), inPage);
    desktop->sendMouseInput(0, 0, kMouseLeftDown);
    desktop->sendMouseInput(0, 0, kMouseLeftUp);
    EXPECT_TRUE(waitFor([&] { return titleHas("pressed"); }, 5000))
        << "the click did not reach the page";

    desktop->sendKey(Key::Control, true);
    desktop->sendKey(Key::Zero, true);
    desktop->sendKey(Key::Zero, false);
    desktop->sendKey(Key::Control, false);
    EXPECT_TRUE(waitFor([&] { return titleHas("control zero"); }, 5000))
        << "Ctrl+0 did not reach the page";
}

// A second window list in the same program (a helper's beside the desktop's) loads a script of
// its own: both lists keep following KWin, neither takes the other's place.
TEST_F(KWinDesktopTest, TwoWindowListsInOneProgramBothFollowTheActiveWindow) {
    const WindowHandle cover = byClass(env("BRISQUEL_TEST_COVER_CLASS"));
    const WindowHandle browser = byClass(env("BRISQUEL_TEST_CLASS"));
    ASSERT_NE(cover, kNoWindow);
    ASSERT_NE(browser, kNoWindow);
    const auto other = KWinWindows::start();
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(other->waitForList(0, std::chrono::seconds(10)));
    const auto otherShowsActive = [&](const std::string& className) {
        const KWinWindowList list = other->list();
        for (const KWinWindow& w : list.windows)
            if (w.active) return w.className == className;
        return false;
    };
    for (const auto& [w, className] : {std::pair{cover, env("BRISQUEL_TEST_COVER_CLASS")},
                                       std::pair{browser, env("BRISQUEL_TEST_CLASS")}}) {
        ASSERT_TRUE(desktop->setForegroundWindow(w));
        EXPECT_TRUE(waitFor([&] { return desktop->foregroundWindow() == w; }, 5000))
            << "the desktop's list did not show " << className << " active";
        EXPECT_TRUE(waitFor([&] { return otherShowsActive(className); }, 5000))
            << "the second list did not show " << className << " active";
    }
}

}  // namespace
}  // namespace brisquel::platform
