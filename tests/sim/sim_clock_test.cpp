#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/sim/sim_clock.h"

using namespace brisquel::platform;

namespace {

// Records "<id>@<elapsed ms>" for every firing.
struct FiringLog {
    SimClock& clock;
    std::vector<std::string> entries;
    std::function<void()> note(const std::string& id) {
        return [this, id] { entries.push_back(id + "@" + std::to_string(clock.elapsed())); };
    }
};

}  // namespace

TEST(SimClock, PeriodicTimersFireAtTheirDueTimesInDueOrder) {
    SimClock clock;
    FiringLog log{clock, {}};
    clock.setTimer(2, 30, log.note("b"));
    clock.setTimer(1, 20, log.note("a"));
    clock.runFor(60);
    // At 60 both are due: "b" was armed first and wins the tie.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"a@20", "b@30", "a@40", "b@60", "a@60"}));
    EXPECT_EQ(clock.elapsed(), 60u);
}

TEST(SimClock, CallbacksThatKillOrReArmBehaveLikeWindowTimers) {
    SimClock clock;
    FiringLog log{clock, {}};
    // One-shot: kills itself when it fires.
    clock.setTimer(1, 50, [&] {
        clock.killTimer(1);
        log.note("once")();
    });
    // Re-arms itself with a longer period from inside its callback.
    clock.setTimer(2, 40, [&] {
        log.note("grow")();
        clock.setTimer(2, 100, log.note("slow"));
    });
    clock.runFor(300);
    EXPECT_EQ(log.entries,
              (std::vector<std::string>{"grow@40", "once@50", "slow@140", "slow@240"}));
    EXPECT_FALSE(clock.isArmed(1));
    EXPECT_TRUE(clock.isArmed(2));
}

TEST(SimClock, ArmingAgainRestartsThePeriod) {
    SimClock clock;
    FiringLog log{clock, {}};
    clock.setTimer(7, 100, log.note("t"));
    clock.runFor(60);
    clock.setTimer(7, 100, log.note("t"));
    clock.runFor(150);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"t@160"}));
}

TEST(SimClock, LateTimerFiresOnceAndShortPeriodsCountAsTheMinimum) {
    SimClock clock;
    FiringLog log{clock, {}};
    clock.setTimer(1, 10, log.note("late"));
    clock.sleep(35);  // a blocking wait: nothing fires until the queue is drained
    EXPECT_TRUE(log.entries.empty());
    clock.drain();
    clock.setTimer(2, 0, log.note("zero"));
    clock.runFor(10);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"late@35", "late@45", "zero@45"}));
}

TEST(SimClock, PostedTasksRunBeforeTimersAndRunUntilStopsWhenDone) {
    SimClock clock;
    FiringLog log{clock, {}};
    int ticks = 0;
    clock.setTimer(1, 20, [&] { ++ticks; });
    clock.sleep(20);
    clock.post(log.note("task"));
    clock.setTimer(2, 10, log.note("timer"));
    clock.drain();
    EXPECT_EQ(log.entries, (std::vector<std::string>{"task@20"}));
    EXPECT_EQ(ticks, 1);

    EXPECT_TRUE(clock.runUntil([&] { return ticks == 4; }, 1000));
    EXPECT_EQ(clock.elapsed(), 80u);
    EXPECT_FALSE(clock.runUntil([] { return false; }, 25));
    EXPECT_EQ(clock.elapsed(), 105u);
}

TEST(SimClock, TickCountWrapsWhileElapsedTimeKeepsCounting) {
    SimClock clock(0xFFFFFFF0u, 1000);
    int fired = 0;
    clock.setTimer(1, 32, [&] { ++fired; });
    clock.runFor(2000);
    EXPECT_EQ(fired, 62);
    EXPECT_EQ(clock.tickCount(), 0xFFFFFFF0u + 2000u);
    EXPECT_EQ(clock.elapsed(), 2000u);
    EXPECT_EQ(clock.calendarTime(), 1002);
}

TEST(SimClock, NestedWaitInsideACallbackFiresOtherTimers) {
    // A handler that pumps while it waits (as the click waits do) lets other timers run, and
    // the outer run still ends on time.
    SimClock clock;
    FiringLog log{clock, {}};
    clock.setTimer(1, 100, [&] {
        clock.killTimer(1);
        for (int i = 0; i < 50; ++i) {
            clock.drain();
            clock.sleep(1);
        }
        log.note("done")();
    });
    clock.setTimer(2, 120, log.note("other"));
    clock.runFor(200);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"other@120", "done@150"}));
    EXPECT_EQ(clock.elapsed(), 200u);
}

TEST(SimClock, TimeCanBeReadFromAnotherThreadWhileItRuns) {
    // The solver's worker reads the calendar time while the user-interface thread runs timers.
    SimClock clock;
    std::atomic<int> reads{0};
    std::atomic<bool> stop{false};
    std::int64_t lastSeen = 0;
    std::thread reader([&] {
        while (!stop.load()) {
            lastSeen = std::max(lastSeen, clock.calendarTime());
            ++reads;
        }
    });
    // Halfway through, the run waits (a real second at most) until the reader has read again,
    // so its readings surely overlap the running time.
    int fired = 0;
    bool overlapped = false;
    clock.setTimer(1, 10, [&] {
        if (++fired != 5'000) return;
        const int before = reads.load();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (reads.load() < before + 2 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        overlapped = reads.load() >= before + 2;
    });
    clock.runFor(100'000);
    stop = true;
    reader.join();
    EXPECT_EQ(fired, 10'000);
    EXPECT_TRUE(overlapped) << "the reader never read while the clock ran";
    EXPECT_GE(lastSeen, 1'700'000'050);
    EXPECT_LE(lastSeen, 1'700'000'100);
}

TEST(SimClock, TimeWaitsForOtherThreadsWorkBeforeMovingOn) {
    SimClock clock;
    std::atomic<bool> busy{true};
    std::thread worker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        busy.store(false);
    });
    int settles = 0;
    clock.setSettle([&] {
        ++settles;
        while (busy.load()) std::this_thread::yield();
    });
    std::uint32_t seenAt = 0;
    clock.setTimer(1, 50, [&] {
        seenAt = clock.tickCount();
        EXPECT_FALSE(busy.load());
        clock.killTimer(1);
    });
    clock.runFor(100);
    worker.join();
    EXPECT_EQ(seenAt, 50u);
    EXPECT_EQ(clock.tickCount(), 100u);
    EXPECT_GE(settles, 2);
}
