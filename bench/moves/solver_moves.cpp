// brisquel-solver-moves [GAMES]: lets the solver play seeded practice games on the simulated
// desktop, the way auto-play does, and reports how many moves (two cards turned) it needs per
// pair of the main board. A player with perfect memory needs about 1.61 moves per pair on a
// large board; the solver guesses among face-down cards and remembers every face it has seen.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "practice/practice_game.h"
#include "screen/game_screen.h"
#include "settings/play_flags.h"
#include "settings/settings.h"
#include "tests/screen/practice_desktop.h"

namespace {

using namespace brisquel;

constexpr std::uint32_t kTickMs = 301;
constexpr std::uint32_t kPollMs = 20;

void autoPlayTick(testing::PracticeDesktop& fixture, screen::GameScreen& screen, Engine& engine) {
    const std::string status = screen.readScreenStatus();
    std::vector<int> codes = engine.decideActions(status);
    if (thinking.load() || codes.empty() || codes.front() == kTurnChosenCard) {
        while (thinking.load()) std::this_thread::sleep_for(std::chrono::microseconds(100));
        fixture.clock.advance(kPollMs);
        if (codes.empty()) codes = engine.decideActions(status);
        if (!codes.empty() && codes.front() == kTurnChosenCard) screen.readScreenStatus();
    }
    screen.executeActions(codes);
    fixture.clock.advance(kTickMs);
}

struct Tally {
    int games = 0;
    int turns = 0;
    int pairs = 0;
    int stuck = 0;
};

void playOne(std::uint32_t seed, Tally& tally) {
    practice::Options options;
    options.seed = seed;
    options.memorizeMs = 3000;
    testing::PracticeDesktop fixture(options);
    screen::GameScreen screen;
    Engine engine;
    int ticks = 0;
    while (fixture.game.gamesFinished() < 1 && ticks < 3000) {
        autoPlayTick(fixture, screen, engine);
        ++ticks;
    }
    if (fixture.game.gamesFinished() < 1) {
        ++tally.stuck;
        return;
    }
    ++tally.games;
    for (const practice::GameEvent& e : fixture.game.events()) {
        if (e.scene != practice::Scene::MainBoard) continue;
        if (e.kind == practice::EventKind::Turn) ++tally.turns;
        if (e.kind == practice::EventKind::Match) ++tally.pairs;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int games = argc > 1 ? std::atoi(argv[1]) : 200;
    settings = Settings{};
    settings.PlaySpeed = 1;
    settings.AlwaysPlayAgain = true;
    autoPlayRunning = true;
    Tally tally;
    for (int g = 0; g < games; ++g) playOne(1000u + static_cast<std::uint32_t>(g), tally);
    const double moves = tally.turns / 2.0;
    std::printf("games %d (unfinished %d)\n", tally.games, tally.stuck);
    std::printf("moves_per_pair %.3f (%.0f moves for %d pairs; perfect memory about 1.61)\n",
                tally.pairs > 0 ? moves / tally.pairs : 0.0, moves, tally.pairs);
    return tally.stuck == 0 ? 0 : 1;
}
