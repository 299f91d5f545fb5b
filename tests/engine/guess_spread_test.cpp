#include <gtest/gtest.h>

#include <chrono>
#include <map>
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

// Many searches on one board while the calendar time stands still, as when the user asks for
// hints quickly or auto-play misses the same turn again and again: every face-down card must be
// guessed about as often as any other. Reseeding the generator with the same second
// before each search gives the same card every time.
TEST(GuessSpread, EveryFaceDownCardAboutEquallyOftenWithinOneSecond) {
    GameState game;
    game.screenType = kMainBoardScreen;
    game.boards.resetMainMemory();
    platform::VirtualClock clock;
    const std::vector<int> faceDown{2, 9, 13, 21, 30, 34, 41, 47, 52, 58};
    std::vector<Cell> cells;
    for (int k : faceDown) cells.push_back({k, '$'});
    game.boards.mainBoard = makeBoard(kMainCells, cells);

    // Each search starts a thread, which costs milliseconds on Windows: fewer searches there,
    // still about forty a card.
#ifdef _WIN32
    constexpr int kSearches = 400;
#else
    constexpr int kSearches = 2000;
#endif
    std::map<int, int> picks;
    {
        Engine engine{game, clock};
        for (int s = 0; s < kSearches; ++s) {
            engine.requestRethink();
            engine.decideActions("............");
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (engine.thinking()) {
                ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "search " << s;
                std::this_thread::yield();
            }
            ++picks[engine.chosenCard().x];
        }
    }

    const double expected = static_cast<double>(kSearches) / static_cast<double>(faceDown.size());
    double chiSquare = 0.0;
    for (int k : faceDown) {
        const double d = picks[k] - expected;
        chiSquare += d * d / expected;
    }
    EXPECT_EQ(picks.size(), faceDown.size()) << "a card that is not face down was chosen";
    // Nine degrees of freedom: a fair draw exceeds 27.88 once in a thousand runs.
    EXPECT_LT(chiSquare, 27.88);
}

}  // namespace
}  // namespace brisquel
