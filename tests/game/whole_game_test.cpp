#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "practice/practice_game.h"
#include "screen/game_screen.h"
#include "settings/settings.h"
#include "tests/screen/practice_desktop.h"

namespace brisquel::screen {
namespace {

using testing::PracticeDesktop;

// Auto-play at the fastest speed, game after game.
const Settings kSettings{.playSpeed = kFastestPlaySpeed, .alwaysPlayAgain = true};
const std::uint32_t kTickMs = playSpeedPeriodMs(kSettings.playSpeed);
constexpr std::uint32_t kPollMs = 20;
// Codes from this one on (the lower button and the chosen card) may come from a search.
constexpr int kLowerButtonCode = 8;

struct GameCase {
    std::uint32_t seed;
    int pairs;
    bool fromMemory = false;  // the solver that plays from memory instead of guessing
};

// Plays the way the program's auto-play does, without a user interface: every tick reads the
// screen, asks the solver, and clicks its answer; a running search is waited for, the screen is
// read once more, and the chosen card is clicked.
class WholeGameTest : public ::testing::TestWithParam<GameCase> {};

// One auto-play tick. A search runs in real time while the game sees one poll period pass;
// asking again once no search runs gives the same answer however fast the search was, so runs
// repeat exactly. A card is clicked as after the program's step wait: the screen is read once
// more first.
// Returns whether a card was taken from the last mismatched pair while it still showed: the
// solver's pair on the board, clicked.
bool autoPlayTick(PracticeDesktop& fixture, GameScreen& screen, Engine& engine) {
    const std::string status = screen.readScreenStatus();
    std::vector<int> codes = engine.decideActions(status);
    if (codes.empty() || codes.front() >= kLowerButtonCode) {
        while (engine.thinking()) std::this_thread::sleep_for(std::chrono::microseconds(200));
        fixture.clock.advance(kPollMs);
        codes = engine.decideActions(status);
        if (!codes.empty() && codes.front() == kTurnChosenCard) screen.readScreenStatus();
    }
    const practice::BoardView before = fixture.game.view().board;
    const std::size_t seen = fixture.game.events().size();
    const screen::PlayFlags flags{.autoPlayRunning = true};
    screen.executeActions(codes, engine.state().chosenCard, flags, kSettings);
    fixture.clock.advance(kTickMs);
    const auto& events = fixture.game.events();
    for (std::size_t i = seen; i < events.size(); ++i) {
        const practice::GameEvent& e = events[i];
        if (e.kind == practice::EventKind::Turn && e.scene == practice::Scene::MainBoard &&
            before.cells[static_cast<std::size_t>(e.cell)].marked)
            return true;
    }
    return false;
}

TEST_P(WholeGameTest, PlaysTwoGamesFromTheTitleWithoutAStrayClick) {
    practice::Options options;
    options.seed = GetParam().seed;
    options.pairs = GetParam().pairs;
    options.memorizeMs = 3000;
    PracticeDesktop fixture(options);
    GameState game;
    GameScreen screen(game, fixture.host());
    Engine engine(game, fixture.clock);
    engine.setPlayFromMemory(GetParam().fromMemory);

    const int tickLimit = 300 + 40 * GetParam().pairs;
    int ticks = 0;
    int boardPairs = 0;
    while (fixture.game.gamesFinished() < 2 && ticks < tickLimit) {
        if (autoPlayTick(fixture, screen, engine)) ++boardPairs;
        ++ticks;
    }
    RecordProperty("board_pairs_in_two_games", boardPairs);
    // A full board leaves many mismatches showing while the next turn begins; the guessing
    // solver takes their cards from the board.
    if (GetParam().pairs == practice::kMaxPairs && !GetParam().fromMemory) {
        EXPECT_GT(boardPairs, 0);
    }
    const auto& events = fixture.game.events();
    std::string last;
    for (std::size_t i = events.size() > 8 ? events.size() - 8 : 0; i < events.size(); ++i) {
        last += practice::toJson(events[i]) + '\n';
    }
    EXPECT_EQ(fixture.game.gamesFinished(), 2) << "after " << ticks << " ticks:\n" << last;
    std::string misses;
    for (const practice::GameEvent& e : fixture.game.events()) {
        if (e.kind == practice::EventKind::Miss) misses += practice::toJson(e) + '\n';
    }
    EXPECT_EQ(fixture.game.missedClicks(), 0) << misses;
    EXPECT_EQ(fixture.framePresses, 0);
}

INSTANTIATE_TEST_SUITE_P(SeededGames, WholeGameTest,
                         ::testing::Values(GameCase{1, 0}, GameCase{2, 1}, GameCase{3, 1},
                                           GameCase{4, 2}, GameCase{5, 2}, GameCase{6, 3},
                                           GameCase{7, 3}, GameCase{8, 4}, GameCase{19, 27},
                                           GameCase{20, 27}, GameCase{1, 0, true},
                                           GameCase{4, 2, true}, GameCase{8, 4, true},
                                           GameCase{19, 27, true}, GameCase{20, 27, true},
                                           GameCase{21, 27, true}),
                         [](const ::testing::TestParamInfo<GameCase>& info) {
                             return "seed" + std::to_string(info.param.seed) + "_pairs" +
                                    std::to_string(info.param.pairs) +
                                    (info.param.fromMemory ? "_fromMemory" : "");
                         });

}  // namespace
}  // namespace brisquel::screen
