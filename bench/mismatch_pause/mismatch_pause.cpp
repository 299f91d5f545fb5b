// brisquel-mismatch-pause [GAMES]: auto-play at the default speed plays seeded practice games of
// ten pairs whose mismatched cards stay up for 500 ms, on the simulated desktop, and reports the
// median and the longest pause between the click that makes a mismatch and the next click, the
// flip time and the reading period beside them, and the games finished per ten minutes of
// (virtual) play.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/desktop.h"
#include "practice/practice_game.h"
#include "settings/settings.h"
#include "tests/support/assistant_desktop.h"

namespace {

using namespace brisquel;

// Auto-play at the default speed.
const Settings kSettings{};
constexpr std::uint32_t kFlipMs = 500;
constexpr std::uint32_t kPlayLimitMs = 30 * 60'000;

struct Tally {
    std::vector<std::uint32_t> pauses;
    int games = 0;
    std::uint64_t playedMs = 0;
};

void playOne(std::uint32_t seed, Tally& tally) {
    testing::AssistantDesktop run(
        {.seed = seed, .pairs = 10, .flipMs = kFlipMs, .memorizeMs = 2000},
        testing::playSettings(kSettings.playSpeed));
    testing::PracticeDesktop& fixture = run.practice;
    if (!run.waitUntilMonitoring()) return;
    run.assistant->toggleAutoPlay();
    const std::uint64_t start = fixture.clock.elapsed();
    if (!run.runUntil([&] { return fixture.game.gamesFinished() >= 1; }, kPlayLimitMs)) return;
    ++tally.games;
    tally.playedMs += fixture.clock.elapsed() - start;

    std::vector<std::uint32_t> presses;
    for (const platform::SimMouseRecord& r : fixture.desktop.mouseRecords()) {
        if (r.flags & platform::kMouseLeftDown) presses.push_back(r.tick);
    }
    for (const practice::GameEvent& e : fixture.game.events()) {
        if (e.kind != practice::EventKind::Mismatch) continue;
        const auto next = std::upper_bound(presses.begin(), presses.end(), e.tick);
        if (next != presses.end()) tally.pauses.push_back(*next - e.tick);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int games = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    Tally tally;
    for (int seed = 1; seed <= games; ++seed) playOne(static_cast<std::uint32_t>(seed), tally);
    if (tally.pauses.empty()) {
        std::printf("no mismatch seen in %d games\n", games);
        return 1;
    }
    std::sort(tally.pauses.begin(), tally.pauses.end());
    const std::uint32_t median = tally.pauses[tally.pauses.size() / 2];
    const std::uint32_t reading = playSpeedPeriodMs(kSettings.playSpeed);
    std::printf("mismatch_pause_median_ms %u\n", median);
    std::printf("mismatch_pause_max_ms %u\n", tally.pauses.back());
    std::printf("mismatches %zu\n", tally.pauses.size());
    std::printf("goal_ms %u (flip %u + two readings of %u)\n", kFlipMs + 2 * reading, kFlipMs,
                reading);
    std::printf("games_finished %d of %d\n", tally.games, games);
    if (tally.playedMs > 0) {
        std::printf("games_per_ten_minutes %.1f\n", tally.games * 600'000.0 / tally.playedMs);
    }
    return 0;
}
