/*
 * Checks the virtual clock's arithmetic and that a host refers to the objects it was given.
 */
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/host.h"

using namespace brisquel::platform;

TEST(VirtualClock, SleepAdvancesAndTickWrapsInUnsignedArithmetic) {
    VirtualClock clock(0xFFFFFF00u, 1000);
    const std::uint32_t start = clock.tickCount();
    // 0xFFFFFF00 + 0x200 wraps to 0x100, yet the unsigned difference is still 0x200.
    clock.sleep(0x200);
    EXPECT_EQ(clock.tickCount(), 0x100u);
    EXPECT_EQ(clock.tickCount() - start, 0x200u);
    clock.advance(3000);
    // 512 + 3000 ms is 3.5 s, counted as 3 whole seconds.
    EXPECT_EQ(clock.calendarTime(), 1003);
}

TEST(PlatformHost, CarriesWhatItWasGivenAndTheEmptyDesktopShowsNothing) {
    VirtualClock vc(42);
    EmptyDesktop empty;
    NoPump pump;
    const Host host{empty, vc, pump};
    EXPECT_EQ(host.clock.tickCount(), 42u);
    EXPECT_EQ(&host.desktop, static_cast<Desktop*>(&empty));
    EXPECT_TRUE(host.desktop.topLevelWindows().empty());
    EXPECT_EQ(host.desktop.captureScreen({0, 0, 3, 2}).size(), (Size{4, 3}));
}
