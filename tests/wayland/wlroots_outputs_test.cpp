// The wlroots desktop on two outputs of different scales: run by in_sway.sh inside a headless
// sway whose first output is unscaled. The test adds a second output at 200 % beside it, gives
// each output a background of its own colour and reads them back in device pixels.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/bitmap.h"
#include "platform/wayland/sway_ipc.h"
#include "platform/wayland/wlroots_desktop.h"

namespace brisquel::platform {
namespace {

// Polls until `done` holds or about `limitMs` pass.
template <typename F>
bool waitFor(F done, int limitMs) {
    for (int waited = 0; waited < limitMs; waited += 50) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return done();
}

constexpr ColorRef kFirst = rgb(0x20, 0x40, 0x80);
constexpr ColorRef kSecond = rgb(0x40, 0xA0, 0x60);

TEST(WlrootsOutputs, EachOutputIsCapturedWholeByItsOwnScale) {
    const char* socket = std::getenv("SWAYSOCK");
    if (!socket || !*socket) GTEST_SKIP() << "not inside a sway session";
    auto ipc = SwayIpc::connect(socket);
    ASSERT_NE(ipc, nullptr);
    auto desktop = WlrootsDesktop::create();
    ASSERT_NE(desktop, nullptr);

    // The first output: 1280 x 1024 at 100 %. The second, made after the desktop connected:
    // 1600 x 1280 physical pixels at 200 %, 800 x 640 logical pixels right of the first.
    const auto run = [&](const std::string& command) {
        const auto reply = ipc->request(SwayIpc::kRunCommand, command);
        return reply && reply->find("\"success\": false") == std::string::npos;
    };
    ASSERT_TRUE(run("create_output"));
    ASSERT_TRUE(run("output HEADLESS-1 bg #204080 solid_color"));
    ASSERT_TRUE(run("output HEADLESS-2 resolution 1600x1280 scale 2 position 1280 0"));
    ASSERT_TRUE(run("output HEADLESS-2 bg #40A060 solid_color"));

    // Device pixels: the first output from 0 to 1280, the second from 2 x 1280 (the largest
    // scale times its logical place) to 2560 + 1600; below and left of it nothing shows.
    ASSERT_TRUE(waitFor(
        [&] {
            return desktop->screenSize() == Size{4160, 1280};
        },
        10'000))
        << desktop->screenSize().width << " x " << desktop->screenSize().height;
    const Rect all{0, 0, 4159, 1279};
    Bitmap screen;
    const auto shows = [&] {
        screen = desktop->captureScreen(all);
        return screen.colorAt(0, 0) == kFirst && screen.colorAt(4159, 1279) == kSecond;
    };
    ASSERT_TRUE(waitFor(shows, 20'000))
        << std::hex << screen.colorAt(0, 0) << " " << screen.colorAt(4159, 1279);
    struct Probe {
        Point at;
        ColorRef colour;
    };
    const Probe probes[] = {
        {{1279, 1023}, kFirst}, {{1279, 1024}, 0},       {{2000, 10}, 0},
        {{2560, 0}, kSecond},   {{2560, 1279}, kSecond}, {{3500, 700}, kSecond},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(screen.colorAt(p.at.x, p.at.y), p.colour) << p.at.x << ", " << p.at.y;

    // A rectangle across both outputs takes each part from its own output.
    const Bitmap across = desktop->captureScreen({1270, 600, 2579, 609});
    ASSERT_EQ(across.width(), 1310);
    EXPECT_EQ(across.colorAt(0, 0), kFirst);
    EXPECT_EQ(across.colorAt(9, 9), kFirst);
    EXPECT_EQ(across.colorAt(10, 0), 0u);
    EXPECT_EQ(across.colorAt(1290, 9), kSecond);
    EXPECT_EQ(across, screen.cut({1270, 600, 2579, 609}));
}

}  // namespace
}  // namespace brisquel::platform
