#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/context.h"

using namespace brisquel::platform;

TEST(VirtualClock, SleepAdvancesAndTickWrapsInUnsignedArithmetic) {
    VirtualClock clock(0xFFFFFF00u, 1000);
    const std::uint32_t start = clock.tickCount();
    clock.sleep(0x200);
    EXPECT_EQ(clock.tickCount(), 0x100u);
    EXPECT_EQ(clock.tickCount() - start, 0x200u);
    clock.advance(3000);
    EXPECT_EQ(clock.calendarTime(), 1003);
}

TEST(PlatformContext, FallsBackToDefaultsAndInstallsReplacements) {
    VirtualClock vc(42);
    setClock(&vc);
    EXPECT_EQ(currentClock().tickCount(), 42u);
    setClock(nullptr);
    EXPECT_NE(&currentClock(), static_cast<Clock*>(&vc));
    EXPECT_TRUE(currentDesktop().topLevelWindows().empty());
    EXPECT_EQ(currentDesktop().captureScreen({0, 0, 3, 2}).size(), (Size{4, 3}));
}
