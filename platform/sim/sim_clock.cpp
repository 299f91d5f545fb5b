/*
 * Derives the tick count and the calendar time from one millisecond counter that moves only when
 * told to. Posted tasks and due timers run inside drain, on the calling thread; runFor and
 * runUntil alternate drains with jumps to the next due time.
 */
#include "platform/sim/sim_clock.h"

#include <algorithm>
#include <utility>

namespace brisquel::platform {

SimClock::SimClock(std::uint32_t startTick, std::int64_t startCalendar)
    : startTick_(startTick), startCalendar_(startCalendar) {}

std::uint32_t SimClock::tickCount() {
    // The sum wraps at 2^32: a start tick of 4294967295 reads 0 one millisecond later.
    return startTick_ + static_cast<std::uint32_t>(elapsed());
}

std::int64_t SimClock::calendarTime() {
    return startCalendar_ + static_cast<std::int64_t>(elapsed() / 1000);
}

void SimClock::setTimer(int id, std::uint32_t ms, std::function<void()> fire) {
    const std::uint32_t period = std::max(ms, kMinimumPeriodMs);
    // Setting an armed id replaces its timer and gives it a new order number, so it now fires
    // after others due at the same moment.
    timers_[id] = Timer{period, elapsed() + period, nextOrder_++, std::move(fire)};
}

void SimClock::killTimer(int id) {
    timers_.erase(id);
}

void SimClock::post(std::function<void()> task) {
    std::lock_guard lock(tasksLock_);
    tasks_.push_back(std::move(task));
}

void SimClock::drain() {
    // Tasks posted while running are run in the same drain, as a message loop would.
    while (true) {
        std::function<void()> task;
        {
            // The lock is released before the task runs, so a task can itself post without
            // deadlocking.
            std::lock_guard lock(tasksLock_);
            if (tasks_.empty()) break;
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        task();
    }
    while (fireNextDue()) {
    }
}

bool SimClock::nextDue(std::uint64_t& due) const {
    bool any = false;
    for (const auto& [id, timer] : timers_) {
        if (!any || timer.due < due) due = timer.due;
        any = true;
    }
    return any;
}

bool SimClock::fireNextDue() {
    const std::uint64_t now = elapsed();
    auto next = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
        if (it->second.due > now) continue;
        if (next == timers_.end() || it->second.due < next->second.due ||
            (it->second.due == next->second.due && it->second.order < next->second.order)) {
            next = it;
        }
    }
    if (next == timers_.end()) return false;
    // The next period counts from now, before the callback runs, so a callback that kills or
    // re-arms its own timer has the last word.
    next->second.due = now + next->second.period;
    // A copy, since the callback may erase this map entry while it is still running.
    auto fire = next->second.fire;
    fire();
    return true;
}

void SimClock::advanceTo(std::uint64_t when) {
    const std::uint64_t now = elapsed();
    if (when <= now) return;
    settle();
    elapsed_.fetch_add(when - now, std::memory_order_relaxed);
}

void SimClock::runFor(std::uint32_t ms) {
    runUntil([] { return false; }, ms);
}

bool SimClock::runUntil(const std::function<bool()>& done, std::uint32_t limitMs) {
    const std::uint64_t end = elapsed() + limitMs;
    if (done()) return true;
    drain();
    if (done()) return true;
    while (elapsed() < end) {
        std::uint64_t due = end;
        // With one timer of period 100 and a limit of 250, the stops are at 100, 200 and 250.
        if (!nextDue(due) || due > end) due = end;
        advanceTo(due);
        drain();
        if (done()) return true;
    }
    return false;
}

}  // namespace brisquel::platform
