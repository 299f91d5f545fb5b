/*
 * Feeds hand-made board and memory snapshots to the card search and checks which position it
 * returns. Tables cover the main board and the letter board, and a last test covers the random
 * guess. Since board and memory cells carry different y values, an expected point fixes not just
 * the card but also whether it came from the board or from memory. The search is called directly,
 * without an engine or a worker.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "card_fixtures.h"
#include "engine/card_memory.h"
#include "engine/engine.h"
#include "platform/random.h"

namespace brisquel {
namespace {

using fixtures::boardAt;
using fixtures::Cell;
using fixtures::makeBoard;
using fixtures::makeMemory;
using fixtures::memoryAt;
using platform::Point;

struct SearchCase {
    std::string name;
    ScreenType screen;
    std::vector<Cell> board;
    std::vector<Cell> memory;
    Point expected;
    int memorySize = -1;  // -1: as many cells as the board
};

void PrintTo(const SearchCase& c, std::ostream* os) {
    *os << c.name;
}

// Two remembered '&' cells are a known pair. With nothing turned up the answer is the first of
// them, memoryAt(12), though its board cell is not face down; with an unpaired card turned up it
// is memoryAt(41). Three of them in memory lead to a guess.
class ChooseCard : public ::testing::TestWithParam<SearchCase> {};

// Cells are {index, symbol, faceId, highlighted}; unlisted board cells are empty ('.').
// Each case leaves the other board's snapshots holding an answer of their own, so a search
// that reads the wrong board is caught.
TEST_P(ChooseCard, PicksTheExpectedCell) {
    const SearchCase& c = GetParam();
    CardBoards snapshot;
    const int cells = c.screen == kLetterBoardScreen ? kLetterCells : kMainCells;
    // A memorySize of 0 therefore means an empty memory; only a negative value asks for the
    // board's size.
    const int memorySize = c.memorySize < 0 ? cells : c.memorySize;
    const CardList board = makeBoard(cells, c.board);
    const CardList memory = makeMemory(memorySize, c.memory);
    if (c.screen == kLetterBoardScreen) {
        snapshot.letterBoard = board;
        snapshot.letterMemory = memory;
        // Read by mistake, this main board would pair the turned card 0 with card 1 and answer
        // boardAt(1).
        snapshot.mainBoard = makeBoard(kMainCells, {{0, '.', 4, true}, {1, '.', 4}});
        snapshot.mainMemory = makeMemory(kMainCells, {});
    } else {
        snapshot.mainBoard = board;
        snapshot.mainMemory = memory;
        // A letter search would find 'A' remembered for the face-down cell 2 and answer
        // memoryAt(2).
        snapshot.letterBoard = makeBoard(kLetterCells, {{2, '$'}});
        snapshot.letterMemory = makeMemory(kLetterCells, {{2, 'A'}});
    }
    // No seed is needed: where a table case ends in a guess, just one face-down card is left to
    // draw.
    platform::CrtRandom random;
    EXPECT_EQ(chooseCard(snapshot, c.screen, random), c.expected);
}

// For a turned card, partners showing on the board come before remembered ones, and a remembered
// partner counts only while its board cell is still face down. Among several candidates the last
// one found wins: in LastBoardCandidateInScanOrder the turned cards 3 and 7 match cells 40 and 20,
// and card 7 comes later, so 20 wins although 40 has the higher index. A turned '&' pairs with a
// remembered '&' or a '*' showing, but not with a remembered '*'.
INSTANTIATE_TEST_SUITE_P(
    MainBoard, ChooseCard,
    ::testing::Values(
        SearchCase{"RememberedFingerprint",
                   kMainBoardScreen,
                   {{0, '.', 12, true}, {30, '$'}, {31, '$'}},
                   {{30, '.', 12}},
                   memoryAt(30)},
        SearchCase{"RememberedCellNoLongerFaceDown",
                   kMainBoardScreen,
                   {{0, '.', 12, true}, {30, '.'}, {31, '$'}},
                   {{30, '.', 12}},
                   boardAt(31)},
        SearchCase{"RememberedWildcard",
                   kMainBoardScreen,
                   {{0, '.', 12, true}, {30, '$'}, {31, '$'}},
                   {{30, '^'}},
                   memoryAt(30)},
        SearchCase{"SpecialIgnoresRememberedWildcard",
                   kMainBoardScreen,
                   {{0, '&', -1, true}, {30, '$'}},
                   {{0, '&'}, {30, '*'}},
                   boardAt(30)},
        SearchCase{"SpecialPairsWithRememberedSpecial",
                   kMainBoardScreen,
                   {{0, '&', -1, true}, {30, '$'}, {31, '$'}},
                   {{0, '&'}, {31, '&'}},
                   memoryAt(31)},
        SearchCase{"SpecialPairsWithWildcardShowing",
                   kMainBoardScreen,
                   {{0, '&', -1, true}, {12, '*'}, {30, '$'}},
                   {{0, '&'}, {12, '*'}, {30, '*'}},
                   boardAt(12)},
        SearchCase{"LastBoardCandidateInScanOrder",
                   kMainBoardScreen,
                   {{3, '.', 5, true}, {7, '.', 6, true}, {20, '.', 6}, {40, '.', 5}, {50, '$'}},
                   {},
                   boardAt(20)},
        SearchCase{"BoardPairBeforeMemoryPair",
                   kMainBoardScreen,
                   {{0, '.', 12, true}, {10, '.', 12}, {30, '$'}},
                   {{30, '.', 12}},
                   boardAt(10)},
        SearchCase{"LastMemoryCandidateInScanOrder",
                   kMainBoardScreen,
                   {{0, '.', 12, true}, {20, '$'}, {45, '$'}},
                   {{20, '.', 12}, {45, '#'}},
                   memoryAt(45)},
        SearchCase{"UnrecognisedHighlightPairsWithNothing",
                   kMainBoardScreen,
                   {{0, '.', -1, true}, {12, '*'}, {30, '$'}},
                   {{30, '*'}},
                   boardAt(30)},
        SearchCase{"HighlightedCellsAreNotCandidates",
                   kMainBoardScreen,
                   {{0, '.', 5, true}, {1, '.', 5, true}, {30, '$'}},
                   {},
                   boardAt(30)},
        SearchCase{"TwoSpecialsKnownNothingTurned",
                   kMainBoardScreen,
                   {{12, '.'}, {40, '$'}, {41, '$'}},
                   {{12, '&'}, {40, '&'}},
                   memoryAt(12)},
        SearchCase{"ThreeSpecialsKnownGuesses",
                   kMainBoardScreen,
                   {{40, '$'}},
                   {{12, '&'}, {40, '&'}, {50, '&'}},
                   boardAt(40)},
        SearchCase{"TwoSpecialsKnownTurnedCardUnpaired",
                   kMainBoardScreen,
                   {{0, '.', 9, true}, {40, '$'}, {41, '$'}},
                   {{12, '&'}, {41, '&'}},
                   memoryAt(41)},
        SearchCase{"NothingFaceDown", kMainBoardScreen, {{0, '.', 5}, {1, '.', 6}}, {}, kNoCard},
        SearchCase{"MemoryShorterThanBoard",
                   kMainBoardScreen,
                   {{0, '.', 12, true}, {30, '$'}},
                   {},
                   boardAt(30),
                   0}),
    [](const auto& info) { return info.param.name; });

// The lowest letter that is remembered, not yet showing and still face down wins. With 'A' showing
// and 'B' and 'C' remembered at 5 and 9, the answer is memoryAt(5); of two cells with the same
// letter the lower index is taken. There is no guess here: three face-down cells without a known
// letter give kNoCard.
INSTANTIATE_TEST_SUITE_P(LetterBoard, ChooseCard,
                         ::testing::Values(SearchCase{"NextLetterAfterOneShowing",
                                                      kLetterBoardScreen,
                                                      {{0, 'A'}, {5, '$'}, {9, '$'}},
                                                      {{0, 'A'}, {5, 'B'}, {9, 'C'}},
                                                      memoryAt(5)},
                                           SearchCase{"LowestLetterFirst",
                                                      kLetterBoardScreen,
                                                      {{3, '$'}, {20, '$'}},
                                                      {{3, 'B'}, {20, 'A'}},
                                                      memoryAt(20)},
                                           SearchCase{"LetterShowingIsSkipped",
                                                      kLetterBoardScreen,
                                                      {{0, 'A'}, {7, '$'}, {9, '$'}},
                                                      {{7, 'A'}, {9, 'B'}},
                                                      memoryAt(9)},
                                           SearchCase{"RememberedCellNoLongerFaceDown",
                                                      kLetterBoardScreen,
                                                      {{7, '.'}, {9, '$'}},
                                                      {{7, 'A'}, {9, 'B'}},
                                                      memoryAt(9)},
                                           SearchCase{"FirstCellOfALetter",
                                                      kLetterBoardScreen,
                                                      {{4, '$'}, {10, '$'}},
                                                      {{4, 'C'}, {10, 'C'}},
                                                      memoryAt(4)},
                                           SearchCase{"NothingRememberedNoGuess",
                                                      kLetterBoardScreen,
                                                      {{0, '$'}, {1, '$'}, {2, '$'}},
                                                      {{0, '$'}, {1, '$'}},
                                                      kNoCard}),
                         [](const auto& info) { return info.param.name; });

TEST(ChooseCardGuess, DrawsAFaceDownCardFromTheGenerator) {
    CardBoards snapshot;
    // Kept in board order, because the drawn number picks from the face-down cells in that order.
    const std::vector<int> faceDown{3, 17, 42, 59};
    // Faces that a memory search would pair with are around, but nothing is turned up.
    snapshot.mainBoard =
        makeBoard(kMainCells, {{3, '$'}, {10, '.', 8}, {17, '$'}, {42, '$'}, {50, '*'}, {59, '$'}});
    // Cell 3 shares fingerprint 8 with the open cell 10, but that needs a turned card, and a
    // single '&' is no known pair.
    snapshot.mainMemory = makeMemory(kMainCells, {{3, '.', 8}, {17, '#'}, {42, '&'}});
    for (unsigned seed : {1u, 2u, 3u, 1700000000u, 1700000001u}) {
        platform::CrtRandom random;
        random.seed(seed);
        // Finds out which number chooseCard is going to get. A draw of 6 would give 6 % 4 = 2,
        // which is cell 42.
        const auto draw = static_cast<std::size_t>(random.next());
        // Seeding again rewinds the generator; otherwise the search would get the second number of
        // the sequence.
        random.seed(seed);
        EXPECT_EQ(chooseCard(snapshot, kMainBoardScreen, random),
                  boardAt(faceDown[draw % faceDown.size()]))
            << "seed " << seed;
    }
}

}  // namespace
}  // namespace brisquel
