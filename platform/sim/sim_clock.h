#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>

#include "platform/clock.h"
#include "platform/timers.h"

namespace brisquel::platform {

// Virtual time with window timers and a message queue: install it as the clock, the event
// pump and the timer host, and a run is exact and repeatable. Sleeping only moves time; timers
// fire when the queue is drained (drain, runFor, runUntil), in order of their due time, the
// earlier armed first on a tie. A timer that comes due several periods late fires once, and
// its next period counts from then, as window timers do. Timers belong to one thread; tasks
// may be posted and the time read from any thread.
class SimClock final : public Clock, public TimerHost, public EventPump {
  public:
    explicit SimClock(std::uint32_t startTick = 0, std::int64_t startCalendar = 1'700'000'000);

    // --- Clock ---
    std::uint32_t tickCount() override;
    std::int64_t calendarTime() override;
    void sleep(std::uint32_t ms) override { advance(ms); }
    void advance(std::uint32_t ms) {
        settle();
        elapsed_.fetch_add(ms, std::memory_order_relaxed);
    }
    // Runs before time moves on. A run whose program also works on other threads (the
    // solver's search) sets it to wait for that work, so the other threads take no virtual
    // time and a run repeats exactly however busy the machine is.
    void setSettle(std::function<void()> settle) { settle_ = std::move(settle); }
    // Milliseconds since the clock was made, never wrapping.
    std::uint64_t elapsed() const { return elapsed_.load(std::memory_order_relaxed); }

    // --- TimerHost ---
    void setTimer(int id, std::uint32_t ms, std::function<void()> fire) override;
    void killTimer(int id) override;
    bool isArmed(int id) const { return timers_.count(id) != 0; }

    // --- the queue ---
    // Runs at the next drain, before any timer, like a posted message; a task posted from
    // another thread thus runs at the next step of virtual time.
    void post(std::function<void()> task) override;
    // Runs the posted tasks, then every timer that is due now.
    void drain() override;

    // Moves time forward by `ms`, stopping at each timer's due time to fire it. Callbacks that
    // sleep or pump move time as well; the run ends `ms` after it began.
    void runFor(std::uint32_t ms);
    // As runFor, but stops as soon as `done` holds (checked first and after every stop).
    // Returns whether it held.
    bool runUntil(const std::function<bool()>& done, std::uint32_t limitMs);

  private:
    struct Timer {
        std::uint32_t period = 0;
        std::uint64_t due = 0;
        std::uint64_t order = 0;
        std::function<void()> fire;
    };

    bool fireNextDue();
    bool nextDue(std::uint64_t& due) const;
    void advanceTo(std::uint64_t when);
    void settle() {
        if (settle_) settle_();
    }

    const std::uint32_t startTick_;
    const std::int64_t startCalendar_;
    std::atomic<std::uint64_t> elapsed_{0};
    std::map<int, Timer> timers_;
    std::mutex tasksLock_;
    std::deque<std::function<void()>> tasks_;
    std::uint64_t nextOrder_ = 0;
    std::function<void()> settle_;
};

}  // namespace brisquel::platform
