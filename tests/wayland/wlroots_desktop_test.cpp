// The wlroots desktop against a real compositor: run by browser_test.sh inside a headless sway
// with a browser, a native Wayland client, showing a loopback page of one colour whose title
// changes when the mouse button goes down on it and when Ctrl+0 is pressed.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/bitmap.h"
#include "platform/wayland/wlroots_desktop.h"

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

ColorRef colourAt(Desktop& desktop, Point p) {
    return desktop.captureScreen({p.x, p.y, p.x, p.y}).colorAt(0, 0);
}

class WlrootsDesktopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (env("SWAYSOCK").empty()) GTEST_SKIP() << "not inside a sway session";
        desktop = WlrootsDesktop::create();
        ASSERT_NE(desktop, nullptr);
        appId = env("BRISQUEL_TEST_APP_ID");
        ASSERT_FALSE(appId.empty());
    }

    // The browser's window, found by its app id as the game-window search finds it.
    WindowHandle browser() {
        for (WindowHandle w : desktop->topLevelWindows()) {
            const auto info = desktop->windowInfo(w);
            if (info && info->className == appId && info->visible) return w;
        }
        return kNoWindow;
    }

    std::unique_ptr<WlrootsDesktop> desktop;
    std::string appId;
};

constexpr ColorRef kPageColour = rgb(0x12, 0x34, 0x56);

TEST_F(WlrootsDesktopTest, FindsTheBrowserByAppIdCapturesItsPageAndReachesItWithInput) {
    WindowHandle w = kNoWindow;
    ASSERT_TRUE(waitFor([&] { return (w = browser()) != kNoWindow; }, 30'000))
        << "no visible window with app id " << appId;
    // The middle of the window's lower half lies in the page, below the browser's bars. The
    // window may still be moving to its place when it first shows: read its place each time.
    Point inPage;
    const auto pageShows = [&] {
        const auto info = desktop->windowInfo(w);
        if (!info) return false;
        inPage = {(info->rect.left + info->rect.right) / 2,
                  info->rect.top + (info->rect.bottom - info->rect.top) * 3 / 4};
        return colourAt(*desktop, inPage) == kPageColour;
    };
    ASSERT_TRUE(waitFor(pageShows, 30'000))
        << "page colour not captured: " << std::hex << colourAt(*desktop, inPage);
    const auto info = desktop->windowInfo(w);
    ASSERT_TRUE(info.has_value());
    EXPECT_FALSE(info->minimised);
    EXPECT_GT(info->rect.right - info->rect.left, 450);
    EXPECT_EQ(desktop->windowAt(inPage), w);

    ASSERT_TRUE(desktop->setForegroundWindow(w));
    EXPECT_TRUE(waitFor([&] { return desktop->foregroundWindow() == w; }, 2000));

    // A device made a moment ago loses its first events while the browser picks it up, so the
    // input is sent again until the page has seen it.
    const auto titleHas = [&](const char* text) {
        const auto now = desktop->windowInfo(w);
        return now && now->title.find(text) != std::string::npos;
    };
    const Size screen = desktop->screenSize();
    const auto clickPage = [&] {
        desktop->sendMouseInput(inPage.x * 65535 / (screen.width - 1),
                                inPage.y * 65535 / (screen.height - 1),
                                kMouseMove | kMouseAbsolute);
        desktop->sendMouseInput(0, 0, kMouseLeftDown);
        desktop->sendMouseInput(0, 0, kMouseLeftUp);
        return waitFor([&] { return titleHas("pressed"); }, 1000);
    };
    EXPECT_TRUE(waitFor(clickPage, 10'000)) << "the click did not reach the page";
    EXPECT_EQ(desktop->cursorPos(), inPage);

    const auto pressControlZero = [&] {
        desktop->sendKey(Key::Control, true);
        desktop->sendKey(Key::Zero, true);
        desktop->sendKey(Key::Zero, false);
        desktop->sendKey(Key::Control, false);
        return waitFor([&] { return titleHas("control zero"); }, 1000);
    };
    EXPECT_TRUE(waitFor(pressControlZero, 10'000)) << "Ctrl+0 did not reach the page";
}

}  // namespace
}  // namespace brisquel::platform
