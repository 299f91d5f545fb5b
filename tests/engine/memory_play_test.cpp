/*
 * Checks which cell the memory-playing solver turns next, first as a plain function call and then
 * through the engine. Each table row lists a board and a memory; the parameterized test builds a
 * CardBoards from them, calls chooseCardFromMemory once and compares the returned point. The
 * tables follow the stage of play: no card highlighted yet, cell 0 highlighted as the turn's first
 * card, and the letter board. The last test switches the setting on a live Engine, whose search
 * runs apart from the caller, so it waits for thinking() to end before it reads chosenCard().
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "card_fixtures.h"
#include "engine/card_memory.h"
#include "engine/engine.h"
#include "platform/clock.h"

namespace brisquel {
namespace {

using fixtures::boardAt;
using fixtures::Cell;
using fixtures::makeBoard;
using fixtures::makeMemory;
using fixtures::memoryAt;
using platform::Point;

// Rows fill these fields by position, so their order matters: screen comes last and has a default,
// which lets the main-board rows leave it out.
struct MemoryCase {
    // Also becomes the test's name through the lambda that ends each table, so it must be unique
    // within its table and hold just letters, digits or underscores.
    std::string name;
    std::vector<Cell> board;   // unlisted cells are empty
    std::vector<Cell> memory;  // unlisted cells were never seen
    // A point rather than a cell index: from boardAt, from memoryAt, or kNoCard when no card
    // should be chosen.
    Point expected;
    ScreenType screen = kMainBoardScreen;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MemoryCase; a failure then prints the row's name instead of its bytes.
void PrintTo(const MemoryCase& c, std::ostream* os) {
    *os << c.name;
}

// Holds no state; it lets the three tables below feed one test body.
class PlayFromMemory : public ::testing::TestWithParam<MemoryCase> {};

// Cells are {index, symbol, faceId, highlighted}. A face-down card's face is what the memory
// holds for its cell; faces 1 to 99 are ordinary, '*', '^' and '#' wildcards, '&' the special
// face. A card never seen has no position in the memory, so every choice takes the board's.
TEST_P(PlayFromMemory, PicksTheExpectedCell) {
    const MemoryCase& c = GetParam();
    CardBoards snapshot;
    // The board that is not in play gets face-down, remembered cards too, so a search that reads
    // the wrong one can return a point that no row expects, even where kNoCard is the answer.
    if (c.screen == kLetterBoardScreen) {
        snapshot.letterBoard = makeBoard(kLetterCells, c.board);
        snapshot.letterMemory = makeMemory(kLetterCells, c.memory);
        snapshot.mainBoard = makeBoard(kMainCells, {{1, '$'}, {2, '$'}});
        snapshot.mainMemory = makeMemory(kMainCells, {{1, '.', 4}, {2, '.', 4}});
    } else {
        snapshot.mainBoard = makeBoard(kMainCells, c.board);
        snapshot.mainMemory = makeMemory(kMainCells, c.memory);
        snapshot.letterBoard = makeBoard(kLetterCells, {{2, '$'}});
        snapshot.letterMemory = makeMemory(kLetterCells, {{2, 'A'}});
    }
    // No seed is needed: the row that falls through to a random draw has a single face-down card,
    // so the draw can end on cell 7 only.
    platform::CrtRandom random;
    EXPECT_EQ(chooseCardFromMemory(snapshot, c.screen, random), c.expected);
}

// No cell is highlighted in these rows. Where two cells would do equally well, the lower index is
// expected: faces 7 at cells 10 and 20 give 10. A remembered card whose twin is no longer on the
// board is an orphan, as in SpecialPairLast, where face 4 at cell 12 has its twin at the empty
// cell 30; with no wildcard to spend on it, the special pair at 50 and 51 goes first.
INSTANTIATE_TEST_SUITE_P(
    FirstCard, PlayFromMemory,
    ::testing::Values(
        MemoryCase{"RememberedPairBeforeANewCard",
                   {{5, '$'}, {10, '$'}, {20, '$'}, {30, '$'}},
                   {{10, '.', 7}, {20, '.', 7}, {30, '.', 8}},
                   boardAt(10)},
        // The previous turn's mismatch still shows; its cards stay in play until they turn back.
        MemoryCase{"PairWithACardOfTheMismatchShowing",
                   {{5, '$'}, {10, '$'}, {20, '.', 7}, {21, '.', 8}},
                   {{10, '.', 7}, {20, '.', 7}, {21, '.', 8}},
                   boardAt(10)},
        // A pair matched with a wildcard shows until the next click: the twin left is an
        // orphan, not half of a pair.
        MemoryCase{"MatchedCardStillShowingIsGone",
                   {{5, '$'}, {10, '$'}, {20, '.', 7}, {21, '*'}},
                   {{10, '.', 7}, {20, '.', 7}, {21, '*'}},
                   boardAt(5)},
        MemoryCase{"NewCardBeforeAHalfKnownPair", {{3, '$'}, {8, '$'}}, {{3, '.', 9}}, boardAt(8)},
        MemoryCase{"OrphanWithAWildcard",
                   {{5, '$'}, {12, '$'}, {40, '$'}},
                   {{12, '.', 4}, {30, '.', 4}, {40, '*'}},
                   boardAt(12)},
        MemoryCase{"TwoWildcardsTogether",
                   {{5, '$'}, {40, '$'}, {41, '$'}},
                   {{40, '*'}, {41, '^'}},
                   boardAt(40)},
        MemoryCase{"WildcardKeptWhileCardsAreNew",
                   {{5, '$'}, {12, '$'}, {40, '$'}},
                   {{12, '.', 4}, {40, '*'}},
                   boardAt(5)},
        MemoryCase{"EverySeenWildcardTakesAnyCard",
                   {{12, '$'}, {40, '$'}, {50, '$'}, {51, '$'}},
                   {{12, '.', 4}, {40, '#'}, {50, '&'}, {51, '&'}},
                   boardAt(12)},
        MemoryCase{"SpecialPairLast",
                   {{12, '$'}, {50, '$'}, {51, '$'}},
                   {{12, '.', 4}, {30, '.', 4}, {50, '&'}, {51, '&'}},
                   boardAt(50)},
        MemoryCase{
            "NothingUsefulDrawsAFaceDownCard", {{7, '$'}}, {{7, '.', 2}, {30, '.', 2}}, boardAt(7)},
        MemoryCase{"NoFaceDownCard", {{7, '.', 2}}, {{7, '.', 2}}, kNoCard}),
    [](const auto& info) { return info.param.name; });

// Cell 0 is the highlighted first card in each row; wildcards and the special face pass -1 as
// faceId just to reach the highlighted flag. In WildcardTakesAnOrphanFirst, cell 12 beats cell 10
// because its twin at 30 has left the board, while the twin of face 3 may still turn up. The
// special rows differ by one cell: with 5 new and 10 known the answer is 5, and taking either away
// makes it 50.
INSTANTIATE_TEST_SUITE_P(
    SecondCard, PlayFromMemory,
    ::testing::Values(
        MemoryCase{"TwinRemembered",
                   {{0, '.', 12, true}, {5, '$'}, {30, '$'}, {40, '$'}},
                   {{0, '.', 12}, {30, '.', 12}, {40, '*'}},
                   boardAt(30)},
        // The twin is face up in the last mismatch, which still shows: the game takes it.
        MemoryCase{"TwinFaceUpInTheMismatchShowing",
                   {{0, '.', 12, true}, {5, '$'}, {20, '.', 12}, {21, '.', 8}},
                   {{0, '.', 12}, {20, '.', 12}, {21, '.', 8}},
                   boardAt(20)},
        MemoryCase{"NoTwinKnownANewCard",
                   {{0, '.', 12, true}, {3, '$'}, {5, '$'}, {9, '$'}},
                   {{0, '.', 12}, {3, '*'}, {5, '.', 3}},
                   boardAt(9)},
        MemoryCase{"OrphanTakesAWildcard",
                   {{0, '.', 12, true}, {5, '$'}, {40, '$'}},
                   {{0, '.', 12}, {20, '.', 12}, {40, '#'}},
                   boardAt(40)},
        MemoryCase{"NoNewCardLeftAWildcard",
                   {{0, '.', 12, true}, {10, '$'}, {40, '$'}},
                   {{0, '.', 12}, {10, '.', 3}, {40, '*'}},
                   boardAt(40)},
        MemoryCase{"WildcardTakesAnOrphanFirst",
                   {{0, '*', -1, true}, {5, '$'}, {10, '$'}, {12, '$'}, {41, '$'}},
                   {{0, '*'}, {10, '.', 3}, {12, '.', 4}, {30, '.', 4}, {41, '^'}},
                   boardAt(12)},
        MemoryCase{"WildcardTakesAWildcard",
                   {{0, '*', -1, true}, {5, '$'}, {10, '$'}, {41, '$'}},
                   {{0, '*'}, {10, '.', 3}, {41, '^'}},
                   boardAt(41)},
        MemoryCase{"WildcardTakesAKnownCard",
                   {{0, '*', -1, true}, {5, '$'}, {10, '$'}, {50, '$'}},
                   {{0, '*'}, {10, '.', 3}, {50, '&'}},
                   boardAt(10)},
        MemoryCase{"WildcardNeverOnTheSpecialFace",
                   {{0, '*', -1, true}, {5, '$'}, {50, '$'}},
                   {{0, '*'}, {50, '&'}},
                   boardAt(5)},
        // Matching the special pair brings the letter bonus, which wipes the main memory.
        MemoryCase{"SpecialWaitsWhileKnownCardsWouldBeForgotten",
                   {{0, '&', -1, true}, {5, '$'}, {10, '$'}, {50, '$'}},
                   {{0, '&'}, {10, '.', 3}, {50, '&'}},
                   boardAt(5)},
        MemoryCase{"SpecialMatchedWhenNothingIsForgotten",
                   {{0, '&', -1, true}, {5, '$'}, {50, '$'}},
                   {{0, '&'}, {50, '&'}},
                   boardAt(50)},
        MemoryCase{"SpecialMatchedWhenNoCardIsNew",
                   {{0, '&', -1, true}, {10, '$'}, {50, '$'}},
                   {{0, '&'}, {10, '.', 3}, {50, '&'}},
                   boardAt(50)},
        MemoryCase{"SpecialTwinUnknownANewCard",
                   {{0, '&', -1, true}, {10, '$'}, {11, '$'}},
                   {{0, '&'}, {10, '*'}},
                   boardAt(11)}),
    [](const auto& info) { return info.param.name; });

// The expected point comes from the memory's positions here, not the board's. With nothing
// remembered the answer is kNoCard although two cells are face down, unlike the main board, which
// falls back to a draw.
INSTANTIATE_TEST_SUITE_P(LetterBoard, PlayFromMemory,
                         ::testing::Values(MemoryCase{"AsTheGuessingSearch",
                                                      {{0, 'A'}, {5, '$'}, {9, '$'}},
                                                      {{0, 'A'}, {5, 'B'}, {9, 'C'}},
                                                      memoryAt(5),
                                                      kLetterBoardScreen},
                                           MemoryCase{"NothingRememberedNoGuess",
                                                      {{0, '$'}, {1, '$'}},
                                                      {},
                                                      kNoCard,
                                                      kLetterBoardScreen}),
                         [](const auto& info) { return info.param.name; });

// The engine guesses unless told to play from memory, which turns the remembered pair.
TEST(PlayFromMemoryEngine, SearchesFollowTheSetting) {
    GameState game;
    game.screenType = kMainBoardScreen;
    std::vector<Cell> board{{10, '$'}, {20, '$'}};
    // Ten more cells make twelve face-down cards, so an even draw would turn cell 10 about 30 / 12
    // = 2.5 times in 30 searches, far from both 15 and 30.
    for (int k = 30; k < 40; ++k) board.push_back({k, '$'});
    game.boards.mainBoard = makeBoard(kMainCells, board);
    game.boards.mainMemory = makeMemory(kMainCells, {{10, '.', 7}, {20, '.', 7}});
    const auto settle = [](const Engine& engine) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (engine.thinking() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::yield();
        }
        // Asks again instead of reporting the timeout, so a search that ends right at the deadline
        // still counts as settled.
        return !engine.thinking();
    };
    // How often 30 searches in a row turn cell 10.
    const auto pairFirst = [&](Engine& engine) {
        int count = 0;
        for (int s = 0; s < 30; ++s) {
            // The board stays the same from round to round, so a new search has to be requested
            // before decideActions is called.
            engine.requestRethink();
            engine.decideActions("............");
            // An ASSERT would not compile here, since it returns void from a lambda that returns
            // int.
            EXPECT_TRUE(settle(engine));
            // Cell 20, the other half of the pair, does not count, so a total of 30 also requires
            // the same half each time.
            count += engine.chosenCard() == boardAt(10) ? 1 : 0;
        }
        return count;
    };
    {
        // Declared before the engine, so it is destroyed after the engine that uses it.
        platform::SystemClock clock;
        Engine engine{game, clock};
        // The setting is untouched here, which checks the default; the last step checks that the
        // same engine goes back to guessing once it is switched off.
        EXPECT_LT(pairFirst(engine), 15);
        engine.setPlayFromMemory(true);
        EXPECT_EQ(pairFirst(engine), 30);
        engine.setPlayFromMemory(false);
        EXPECT_LT(pairFirst(engine), 15);
    }
}

}  // namespace
}  // namespace brisquel
