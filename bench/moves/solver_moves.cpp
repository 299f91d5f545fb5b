// brisquel-solver-moves [GAMES]: lets each solver play the same seeded practice games on the
// simulated desktop at the default speeds, the way auto-play does, and reports for each how
// many moves (two cards turned) it needs per pair of the main board, the games it did not
// finish, the clicks that hit nothing, and the games it plays per hour of (virtual) time. A
// player with perfect memory needs about 1.61 moves per pair on a large board. The guessing
// solver draws among face-down cards and pairs only what it remembers for the card turned; the
// one that plays from memory turns remembered pairs first and new cards otherwise.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "practice/practice_game.h"
#include "screen/game_screen.h"
#include "settings/settings.h"
#include "tests/support/practice_desktop.h"

namespace {

using namespace brisquel;

// The default speed, game after game.
const Settings kSettings{.alwaysPlayAgain = true};
constexpr std::uint32_t kPollMs = 20;
constexpr int kTickLimit = 3000;
// Codes from this one on (the lower button and the chosen card) may come from a search.
constexpr int kLowerButtonCode = 8;

void autoPlayTick(testing::PracticeDesktop& fixture, screen::GameScreen& screen, Engine& engine,
                  const screen::PlayFlags& flags) {
    const std::string status = screen.readScreenStatus();
    std::vector<int> codes = engine.decideActions(status);
    if (codes.empty() || codes.front() >= kLowerButtonCode) {
        while (engine.thinking()) std::this_thread::yield();
        fixture.clock.advance(kPollMs);
        codes = engine.decideActions(status);
        if (!codes.empty() && codes.front() == kTurnChosenCard) screen.readScreenStatus();
    }
    screen.executeActions(codes, engine.state().chosenCard, flags, kSettings);
    fixture.clock.advance(playSpeedPeriodMs(kSettings.playSpeed));
}

struct Tally {
    int games = 0;
    int turns = 0;
    int pairs = 0;
    int stuck = 0;
    int strayClicks = 0;
    std::uint64_t playedMs = 0;
};

void playOne(std::uint32_t seed, bool fromMemory, Tally& tally) {
    practice::Options options;
    options.seed = seed;
    testing::PracticeDesktop fixture(options);
    GameState game;
    screen::GameScreen screen(game, fixture.host());
    Engine engine(game, fixture.clock);
    const screen::PlayFlags flags{.autoPlayRunning = true};
    engine.setPlayFromMemory(fromMemory);
    const std::uint64_t start = fixture.clock.elapsed();
    int ticks = 0;
    while (fixture.game.gamesFinished() < 1 && ticks < kTickLimit) {
        autoPlayTick(fixture, screen, engine, flags);
        ++ticks;
    }
    tally.strayClicks += fixture.game.missedClicks() + fixture.framePresses;
    if (fixture.game.gamesFinished() < 1) {
        ++tally.stuck;
        return;
    }
    ++tally.games;
    tally.playedMs += fixture.clock.elapsed() - start;
    for (const practice::GameEvent& e : fixture.game.events()) {
        if (e.scene != practice::Scene::MainBoard) continue;
        if (e.kind == practice::EventKind::Turn) ++tally.turns;
        if (e.kind == practice::EventKind::Match) ++tally.pairs;
    }
}

// One line per figure, each starting with its name, for bench/make_results.py.
void report(const char* solver, const Tally& t) {
    const double moves = t.turns / 2.0;
    std::printf("%s_games %d (unfinished %d, stray clicks %d)\n", solver, t.games, t.stuck,
                t.strayClicks);
    std::printf("%s_moves_per_pair %.3f (%.0f moves for %d pairs; perfect memory about 1.61)\n",
                solver, t.pairs > 0 ? moves / t.pairs : 0.0, moves, t.pairs);
    std::printf("%s_games_per_hour %.1f (%.1f s of play per game)\n", solver,
                t.playedMs > 0 ? 3'600'000.0 * t.games / static_cast<double>(t.playedMs) : 0.0,
                t.games > 0 ? static_cast<double>(t.playedMs) / 1000.0 / t.games : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
    const int games = argc > 1 ? std::atoi(argv[1]) : 200;
    std::printf("speed %d (ticks of %u ms), %d seeded games per solver\n", kSettings.playSpeed,
                static_cast<unsigned>(playSpeedPeriodMs(kSettings.playSpeed)), games);
    bool clean = true;
    for (const bool fromMemory : {false, true}) {
        Tally tally;
        for (int g = 0; g < games; ++g) {
            playOne(1000u + static_cast<std::uint32_t>(g), fromMemory, tally);
        }
        report(fromMemory ? "memory" : "guess", tally);
        std::fflush(stdout);
        clean = clean && tally.stuck == 0 && tally.strayClicks == 0;
    }
    return clean ? 0 : 1;
}
