#include <gtest/gtest.h>

#include <string>

#include "practice/practice_game.h"
#include "tests/control/assistant_fixture.h"

namespace brisquel {
namespace {

using testing::AssistantRun;

struct GameCase {
    std::uint32_t seed;
    int pairs;
    bool fromMemory = false;  // the solver that plays from memory instead of guessing
};

// Auto-play at the fastest speed, game after game, with the chosen solver.
std::string settingsFile(bool fromMemory) {
    return "[SPEED]\nPlaySpeed:=1\n[GENERAL]\nAlwaysHint:=0\nMinimizeToTray:=0\nAlwaysOnTop:=0\n"
           "[AUTO-PLAY]\nAlwaysPlayAgain:=1\nPlayTime:=6\nSmartPlay:=" +
           std::to_string(fromMemory ? 1 : 0) +
           "\n[SOUND]\nPlaySoundOnStart2:=0\n[NEWS]\nTickerUrl:=http://127.0.0.1:9/none\n";
}

// The assistant plays from the title screen with its own play loop, as the program does: its
// timers, the held-button guard, the foreground keeper and the play-time limit all run.
class WholeGameTest : public ::testing::TestWithParam<GameCase> {};

TEST_P(WholeGameTest, PlaysTwoGamesFromTheTitleWithoutAStrayClick) {
    practice::Options options;
    options.seed = GetParam().seed;
    options.pairs = GetParam().pairs;
    options.memorizeMs = 3000;
    AssistantRun run(options, settingsFile(GetParam().fromMemory));
    ASSERT_TRUE(run.waitUntilMonitoring());
    run.assistant->toggleAutoPlay();
    ASSERT_TRUE(run.autoPlayRunning());

    // Counts the cards taken from the last mismatched pair while it still showed: the board as
    // last seen before each click tells whether the turned card was marked.
    int boardPairs = 0;
    std::size_t seen = run.practice.game.events().size();
    practice::BoardView before = run.practice.game.view().board;
    const auto twoGames = [&] {
        const auto& events = run.practice.game.events();
        for (; seen < events.size(); ++seen) {
            const practice::GameEvent& e = events[seen];
            if (e.kind == practice::EventKind::Turn && e.scene == practice::Scene::MainBoard &&
                before.cells[static_cast<std::size_t>(e.cell)].marked)
                ++boardPairs;
        }
        before = run.practice.game.view().board;
        return run.practice.game.gamesFinished() >= 2;
    };
    const std::uint32_t limitMs = (120 + 20 * static_cast<std::uint32_t>(GetParam().pairs)) * 1000;
    const bool finished = run.runUntil(twoGames, limitMs);
    RecordProperty("board_pairs_in_two_games", boardPairs);
    // A full board leaves many mismatches showing while the next turn begins; the guessing
    // solver takes their cards from the board.
    if (GetParam().pairs == practice::kMaxPairs && !GetParam().fromMemory) {
        EXPECT_GT(boardPairs, 0);
    }
    const auto& events = run.practice.game.events();
    std::string last;
    for (std::size_t i = events.size() > 8 ? events.size() - 8 : 0; i < events.size(); ++i) {
        last += practice::toJson(events[i]) + '\n';
    }
    EXPECT_TRUE(finished) << "after " << run.practice.clock.tickCount() << " ms:\n" << last;
    EXPECT_EQ(run.practice.game.gamesFinished(), 2);
    std::string misses;
    for (const practice::GameEvent& e : events) {
        if (e.kind == practice::EventKind::Miss) misses += practice::toJson(e) + '\n';
    }
    EXPECT_EQ(run.practice.game.missedClicks(), 0) << misses;
    EXPECT_EQ(run.practice.framePresses, 0);
    EXPECT_TRUE(run.autoPlayRunning());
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
}  // namespace brisquel
