#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "card_fixtures.h"
#include "engine/card_memory.h"
#include "engine/engine.h"
#include "platform/clock.h"

namespace brisquel {
namespace {

using fixtures::Cell;
using fixtures::makeBoard;
using fixtures::makeMemory;
using platform::Point;

// Two boards whose searches end on different cells, with x and y both differing, so a result
// torn between two writes or taken from the wrong search shows.
struct Round {
    CardList board;
    Point answer;
};

Round boardWithPairAt(int pair) {
    return {makeBoard(kMainCells, {{0, '.', 12, true}, {pair, '.', 12}, {59, '$'}}),
            fixtures::boardAt(pair)};
}

bool oneOf(Point p, const std::vector<Point>& allowed) {
    for (const Point& a : allowed) {
        if (p == a) return true;
    }
    return false;
}

// The user-interface side keeps asking while searches run, now and then pressing a button,
// which resets the chosen card while the worker may be writing it.
TEST(EngineThreads, HandsResultsOverWhileTheCallerKeepsAsking) {
    GameState game;
    game.screenType = kMainBoardScreen;
    game.boards.resetMainMemory();
    game.boards.resetLetterMemory();
    const Round rounds[] = {boardWithPairAt(17), boardWithPairAt(42)};
    const std::string noButtons = "............";
    const std::string button = "..X.........";
    {
        platform::SystemClock clock;
        Engine engine{game, clock};
        for (int r = 0; r < 400; ++r) {
            const Round& round = rounds[r % 2];
            game.boards.mainBoard = round.board;
            game.boards.mainBoard[0].faceId = 12;
            const bool pressButton = r % 5 == 0;
            engine.decideActions(noButtons);
            int asked = 0;
            while (engine.thinking()) {
                const auto codes =
                    engine.decideActions(pressButton && asked == 1 ? button : noButtons);
                ASSERT_TRUE(oneOf(engine.chosenCard(), {kNoCard, round.answer})) << "round " << r;
                ASSERT_LE(codes.size(), 1u);
                ++asked;
                std::this_thread::yield();
            }
            const Point done = engine.chosenCard();
            if (pressButton) {
                ASSERT_TRUE(oneOf(done, {kNoCard, round.answer})) << "round " << r;
            } else {
                ASSERT_EQ(done, round.answer) << "round " << r;
                ASSERT_EQ(engine.decideActions(noButtons), std::vector<int>{kTurnChosenCard});
            }
        }
        // The engine goes away with a search still running; it must wait for it.
        game.boards.mainBoard = rounds[0].board;
        engine.requestRethink();
        engine.decideActions(noButtons);
        // (A worker left running would end the program when the engine's thread goes away.)
    }
}

}  // namespace
}  // namespace brisquel
