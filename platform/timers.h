#pragma once

#include <cstdint>
#include <functional>

namespace brisquel::platform {

// Window timers by id, as the play loop arms them: the program runs them on its event loop,
// tests on virtual time. A timer fires every `ms` until killed; arming an id that is already
// armed replaces its callback and restarts its period. Periods below 10 ms count as 10 ms, as
// window timers do. Callbacks run on the user-interface thread, one at a time, and may arm or
// kill any timer, their own included.
class TimerHost {
  public:
    static constexpr std::uint32_t kMinimumPeriodMs = 10;

    virtual ~TimerHost() = default;
    virtual void setTimer(int id, std::uint32_t ms, std::function<void()> fire) = 0;
    virtual void killTimer(int id) = 0;
};

}  // namespace brisquel::platform
