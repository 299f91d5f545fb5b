/*
 * Implements the clock with the standard library, taking ticks from steady_clock so that changes
 * to the system time do not disturb them.
 */
#include "platform/clock.h"

#include <chrono>
#include <thread>

namespace brisquel::platform {

std::uint32_t SystemClock::tickCount() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // Keeps the low 32 bits, so the count wraps after about 49.7 days.
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

std::int64_t SystemClock::calendarTime() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void SystemClock::sleep(std::uint32_t ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace brisquel::platform
