/*
 * Pins down how the two card memories take in what is seen on the boards, and how card lists are
 * compared and copied. The update rules and the comparison run from tables with one named case per
 * row; resets, out-of-range cells and copying have tests of their own. The memories start empty
 * and hold no cells until they are reset, so the tests that fill a slot reset first.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "card_fixtures.h"
#include "engine/card_memory.h"

namespace brisquel {
namespace {

class CardMemory : public ::testing::Test {
  protected:
    // Built anew for each test, so no case sees cells remembered by another.
    CardBoards boards;
};

TEST_F(CardMemory, ResetsFillTheMemoriesWithFreshRecords) {
    // Three stale cells with other values show that a reset both resizes the list and overwrites
    // what it held.
    boards.mainMemory.assign(3, CardCell{7, true, '*', 1, 2});
    boards.resetMainMemory();
    boards.resetLetterMemory();
    const CardCell fresh{-1, false, '.', -1, -1};
    ASSERT_EQ(boards.mainMemory.size(), 60u);
    ASSERT_EQ(boards.letterMemory.size(), 32u);
    for (const CardCell& r : boards.mainMemory) EXPECT_EQ(r, fresh);
    for (const CardCell& r : boards.letterMemory) EXPECT_EQ(r, fresh);
}

// One update: slot is what the memory holds before, seen is what the board shows now, and expected
// is what the slot must hold afterwards.
struct RuleCase {
    std::string name;
    CardCell slot;
    CardCell seen;
    CardCell expected;
};

// googletest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes.
void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.name;
}

class MainMemoryRule : public CardMemory, public ::testing::WithParamInterface<RuleCase> {};

// A recognised face brings its new position along, but fingerprint and symbol are merged
// separately: a faceId of -1 keeps the old fingerprint, and '.' keeps the old symbol. With neither
// recognised, or with '$', the slot stays as it was.
TEST_P(MainMemoryRule, UpdatesTheSlot) {
    const RuleCase& c = GetParam();
    boards.resetMainMemory();
    boards.mainMemory[17] = c.slot;
    boards.rememberMainCell(17, c.seen);
    EXPECT_EQ(boards.mainMemory[17], c.expected);
}

// Records are {faceId, highlighted, symbol, x, y}.
const RuleCase kMainRuleCases[] = {
    RuleCase{
        "FaceDownLeavesSlot", {7, false, '.', 1, 2}, {-1, false, '$', 5, 6}, {7, false, '.', 1, 2}},
    RuleCase{"FaceWithoutFingerprintLeavesSlot",
             {7, false, '.', 1, 2},
             {-1, false, '.', 5, 6},
             {7, false, '.', 1, 2}},
    RuleCase{"WildcardKeepsOlderFingerprint",
             {7, false, '.', 1, 2},
             {-1, false, '*', 5, 6},
             {7, false, '*', 5, 6}},
    RuleCase{"FingerprintKeepsWildcard",
             {7, false, '*', 1, 2},
             {9, false, '.', 5, 6},
             {9, false, '*', 5, 6}},
    RuleCase{"SpecialReplacesWildcard",
             {-1, false, '#', 1, 2},
             {-1, false, '&', 5, 6},
             {-1, false, '&', 5, 6}},
    RuleCase{"HighlightIsNeverRemembered",
             {-1, false, '.', 1, 2},
             {3, true, '.', 5, 6},
             {3, false, '.', 5, 6}},
};

// The lambda turns case names into test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, MainMemoryRule, ::testing::ValuesIn(kMainRuleCases),
                         [](const auto& info) { return info.param.name; });

class LetterMemoryRule : public CardMemory, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(LetterMemoryRule, UpdatesTheSlot) {
    const RuleCase& c = GetParam();
    boards.resetLetterMemory();
    boards.letterMemory[9] = c.slot;
    boards.rememberLetterCell(9, c.seen);
    EXPECT_EQ(boards.letterMemory[9], c.expected);
}

// A letter replaces what was there, '$' is stored only where nothing was known, and '.' changes
// nothing. Fingerprint and highlight are dropped, so 'B' seen with faceId 4 is stored with -1.
const RuleCase kLetterRuleCases[] = {
    RuleCase{"FirstSeenFaceDown",
             {-1, false, '.', -1, -1},
             {-1, false, '$', 5, 6},
             {-1, false, '$', 5, 6}},
    RuleCase{"FaceDownAgainKeepsFirstPosition",
             {-1, false, '$', 1, 2},
             {-1, false, '$', 5, 6},
             {-1, false, '$', 1, 2}},
    RuleCase{"FaceDownKeepsLetter",
             {-1, false, 'E', 1, 2},
             {-1, false, '$', 5, 6},
             {-1, false, 'E', 1, 2}},
    RuleCase{"LetterReplacesLetter",
             {-1, false, 'E', 1, 2},
             {-1, false, 'F', 5, 6},
             {-1, false, 'F', 5, 6}},
    RuleCase{"NothingRecognisedKeepsFaceDown",
             {-1, false, '$', 1, 2},
             {-1, false, '.', 5, 6},
             {-1, false, '$', 1, 2}},
    RuleCase{"OnlySymbolAndPositionAreKept",
             {-1, false, '.', -1, -1},
             {4, true, 'B', 5, 6},
             {-1, false, 'B', 5, 6}},
};

INSTANTIATE_TEST_SUITE_P(Cases, LetterMemoryRule, ::testing::ValuesIn(kLetterRuleCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(CardMemory, CellsOutsideTheMemoryAreIgnored) {
    const CardCell seen{4, false, 'A', 5, 6};
    // Index 0 is out of range too while the memories are still empty.
    boards.rememberMainCell(0, seen);
    boards.rememberLetterCell(0, seen);
    EXPECT_TRUE(boards.mainMemory.empty());
    EXPECT_TRUE(boards.letterMemory.empty());

    boards.resetMainMemory();
    boards.resetLetterMemory();
    // 60 and 32 are the first indices past the end of their lists.
    for (int index : {-1, 60, 1000}) boards.rememberMainCell(index, seen);
    for (int index : {-1, 32}) boards.rememberLetterCell(index, seen);
    EXPECT_EQ(countSymbol(boards.mainMemory, 'A'), 0u);
    EXPECT_EQ(countSymbol(boards.letterMemory, 'A'), 0u);
}

struct DifferCase {
    std::string name;
    CardList a;
    CardList b;
    bool differ;
};

void PrintTo(const DifferCase& c, std::ostream* os) {
    *os << c.name;
}

// The first cell is the same in both lists, so a comparison that stopped after it would miss the
// change.
CardList twoCells(CardCell second) {
    return {{1, false, '$', 10, 20}, second};
}

class ListsDiffer : public CardMemory, public ::testing::WithParamInterface<DifferCase> {};

TEST_P(ListsDiffer, ComparesFacesNotPositions) {
    const DifferCase& c = GetParam();
    // Both orders are asked, since the answer must not depend on which list comes first.
    EXPECT_EQ(listsDiffer(c.a, c.b), c.differ);
    EXPECT_EQ(listsDiffer(c.b, c.a), c.differ);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ListsDiffer,
    ::testing::Values(DifferCase{"BothEmpty", {}, {}, false},
                      DifferCase{"EmptyAndFull", {}, CardList(60), true},
                      DifferCase{"LongerByOne", twoCells({}), CardList(3), true},
                      DifferCase{"OnlyX", twoCells({2, false, '.', 1, 1}),
                                 twoCells({2, false, '.', 9, 1}), false},
                      DifferCase{"OnlyY", twoCells({2, false, '.', 1, 1}),
                                 twoCells({2, false, '.', 1, 9}), false},
                      DifferCase{"Highlight", twoCells({2, false, '.', 1, 1}),
                                 twoCells({2, true, '.', 1, 1}), true},
                      DifferCase{"Fingerprint", twoCells({2, false, '.', 1, 1}),
                                 twoCells({3, false, '.', 1, 1}), true},
                      DifferCase{"Symbol", twoCells({2, false, '.', 1, 1}),
                                 twoCells({2, false, '*', 1, 1}), true}),
    [](const auto& info) { return info.param.name; });

TEST_F(CardMemory, CopyListReplacesTheDestinationWhole) {
    const CardList source{{1, true, '*', 10, 20}, {2, false, '$', 30, 40}};
    CardList destination(60);
    copyList(source, destination);
    EXPECT_EQ(destination, source);

    // Copying a list onto itself must keep its cells; clearing the destination first would lose
    // them.
    copyList(destination, destination);
    EXPECT_EQ(destination, source);

    copyList({}, destination);
    EXPECT_TRUE(destination.empty());
}

}  // namespace
}  // namespace brisquel
