// The portal desktop when no portal answers: it starts without blocking, shows nothing while
// it waits, then hands every call to the fallback desktop and records why for the user.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/portal/portal_desktop.h"
#include "platform/sim/sim_desktop.h"

namespace brisquel::platform {
namespace {

TEST(PortalDesktop, WithoutAPortalHandsOverToTheFallbackAndSaysWhy) {
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/brisquel-bus", 1);
    SimDesktop* fallback = nullptr;
    const auto started = std::chrono::steady_clock::now();
    auto desktop = PortalDesktop::start({}, [&fallback] {
        auto sim = std::make_unique<SimDesktop>(Size{800, 600});
        fallback = sim.get();
        SimWindow game;
        game.title = "Game";
        game.rect = {10, 10, 500, 500};
        sim->addWindow(game);
        return sim;
    });
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(500));
    ASSERT_NE(desktop, nullptr);

    const auto deadline = started + std::chrono::seconds(10);
    while (desktop->state() == PortalDesktop::State::Waiting &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(desktop->state(), PortalDesktop::State::NoPortal);
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(desktop->topLevelWindows(), fallback->topLevelWindows());
    EXPECT_EQ(desktop->screenSize().width, 800);
    desktop->sendMouseInput(0, 0, kMouseMove | kMouseAbsolute);
    EXPECT_EQ(fallback->mouseRecords().size(), 1u);
    EXPECT_FALSE(desktop->seesWaylandWindows());
    EXPECT_NE(desktop->fallbackNotice().find("No desktop portal answered"), std::string::npos);
}

}  // namespace
}  // namespace brisquel::platform
