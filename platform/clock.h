#pragma once

#include <cstdint>
#include <functional>

namespace brisquel::platform {

// Time as the play loop sees it: a wrapping 32-bit millisecond tick count, the calendar time,
// and sleeping.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual std::uint32_t tickCount() = 0;
    // Seconds since 1970-01-01 UTC.
    virtual std::int64_t calendarTime() = 0;
    virtual void sleep(std::uint32_t ms) = 0;
};

class SystemClock final : public Clock {
  public:
    std::uint32_t tickCount() override;
    std::int64_t calendarTime() override;
    void sleep(std::uint32_t ms) override;
};

// Time that moves only when told: sleeping advances it at once. Runs repeat exactly.
class VirtualClock final : public Clock {
  public:
    explicit VirtualClock(std::uint32_t startTick = 0, std::int64_t startCalendar = 1'700'000'000)
        : tick_(startTick), calendar_(startCalendar) {}
    std::uint32_t tickCount() override { return tick_; }
    std::int64_t calendarTime() override { return calendar_ + elapsed_ / 1000; }
    void sleep(std::uint32_t ms) override { advance(ms); }
    void advance(std::uint32_t ms) {
        tick_ += ms;
        elapsed_ += ms;
    }

  private:
    std::uint32_t tick_;
    std::int64_t calendar_;
    std::int64_t elapsed_ = 0;
};

// The user-interface thread's queue of events and posted work.
class EventPump {
  public:
    virtual ~EventPump() = default;
    // Dispatches whatever events and posted work wait for the user-interface thread.
    virtual void drain() = 0;
    // Queues `task` to run on the user-interface thread, after what waits already; any thread
    // may post. A task still queued when the pump ends never runs.
    virtual void post(std::function<void()> task) = 0;
};

}  // namespace brisquel::platform
