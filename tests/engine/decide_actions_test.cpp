/*
 * Gives Engine::decideActions status strings and boards, and checks the codes it returns and the
 * card its search chose. A call may start a search on a worker thread, so the tests wait for the
 * thinking flag to clear before they ask again or change the boards. Some tests write the solver's
 * state directly, to set up a running search or to see whether a new one overwrote the chosen
 * card. The fixture owns the game, the clock and the engine that work on this shared state.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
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
using Codes = std::vector<int>;

// A status has twelve positions, with X where a button shows, and the index of the X is the code
// returned: "..X" gives 2. The card button is position 8, and positions 9 to 11 are not answered
// as buttons.
const std::string kNoButtons = "............";
const std::string kCardButton = "........X...";

// Waits for the worker to clear its thinking flag; a search that never ends fails the test.
::testing::AssertionResult searchFinishes(const Engine& engine) {
    // The limit uses the steady clock, so a change of the calendar time cannot shorten or stretch
    // the ten seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (engine.thinking()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return ::testing::AssertionFailure() << "the search never ended";
        }
        std::this_thread::yield();
    }
    return ::testing::AssertionSuccess();
}

class DecideActions : public ::testing::Test {
  protected:
    // The resets also give the memory lists their cells; a case below writes to mainMemory[45]
    // without filling the list first. The boards are left for each test to fill.
    void SetUp() override {
        game.screenType = kMainBoardScreen;
        boards.resetMainMemory();
        boards.resetLetterMemory();
    }
    // Runs before the members are destroyed, so a search that hangs is reported as a failure here.
    void TearDown() override { EXPECT_TRUE(searchFinishes()); }

    ::testing::AssertionResult searchFinishes() const { return brisquel::searchFinishes(engine); }

    // Asks, lets a search that the call started finish, and asks again.
    Codes settledAnswer(const std::string& status) {
        // The answer of this first call is dropped, because the search it may start has not
        // finished yet. The second call, with the same status, answers from the finished search.
        engine.decideActions(status);
        EXPECT_TRUE(searchFinishes());
        return engine.decideActions(status);
    }

    // The order matters: the engine refers to the game and the clock, so it is declared after them
    // and destroyed before them. boards and solver are just references into game and engine.
    GameState game;
    CardBoards& boards = game.boards;
    platform::SystemClock clock;
    Engine engine{game, clock};
    SolverState& solver = engine.state();
};

struct AnswerCase {
    std::string name;
    std::string status;
    int specialsInMemory;
    bool faceDownCard;
    Codes expected;
};

// GoogleTest calls this to print a parameter, so a failure shows the case's name and not the bytes
// of the struct.
void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.name;
}

class DecideActionsAnswer : public DecideActions,
                            public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(DecideActionsAnswer, GivesThePriorityAnswer) {
    const AnswerCase& c = GetParam();
    std::vector<Cell> remembered;
    // The special cells take indexes from 10 on, so two of them are cells 10 and 11, clear of the
    // face-down card at 30.
    for (int k = 0; k < c.specialsInMemory; ++k) remembered.push_back({10 + k, '&'});
    boards.mainMemory = makeMemory(kMainCells, remembered);
    boards.mainBoard =
        makeBoard(kMainCells, c.faceDownCard ? std::vector<Cell>{{30, '$'}} : std::vector<Cell>{});
    // A first search with no buttons showing chooses a card wherever there is one.
    engine.decideActions(kNoButtons);
    ASSERT_TRUE(searchFinishes());
    // By now a card has been chosen if the board has one, so the cases compare buttons with a card
    // that is ready to turn.
    EXPECT_EQ(settledAnswer(c.status), c.expected);
}

// With X at 2 and 5 the answer is 2, as the lowest position wins. The card button normally gives
// way to a chosen card, but with two '&' cells in memory it comes first; with none or three the
// card wins again. A status shorter than twelve characters, even an empty one, must be accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecideActionsAnswer,
    ::testing::Values(
        AnswerCase{"FirstButtonWins", "..X..X......", 0, true, {2}},
        AnswerCase{"ButtonBeforeCardButton", "X.......X...", 2, true, {0}},
        AnswerCase{"PositionsNineToElevenAreNoButtons", ".........XXX", 0, false, {}},
        AnswerCase{"ChosenCard", kNoButtons, 0, true, {kTurnChosenCard}},
        AnswerCase{"CardBeatsCardButton", kCardButton, 0, true, {kTurnChosenCard}},
        AnswerCase{"TwoSpecialsCardButtonBeatsCard", kCardButton, 2, true, {8}},
        AnswerCase{"ThreeSpecialsCardBeatsCardButton", kCardButton, 3, true, {kTurnChosenCard}},
        AnswerCase{"CardButtonWhenNoCard", kCardButton, 0, false, {8}},
        AnswerCase{"NothingToDo", kNoButtons, 0, false, {}},
        AnswerCase{"ShortStatusButton", "X", 0, true, {0}},
        AnswerCase{"EmptyStatus", "", 0, false, {}}),
    [](const auto& info) { return info.param.name; });

// The flag is set by hand and no worker exists, so nothing else touches the state and the checks
// cannot race. The button's answer clears the last status and the chosen card but leaves
// solverStatus and the snapshot, which belong to the search.
TEST_F(DecideActions, ButtonWinsWhileASearchRuns) {
    boards.mainBoard = makeBoard(kMainCells, {{30, '$'}});
    solver.solverStatus = kNoButtons;
    solver.lastStatus = kNoButtons;
    solver.chosenCard.store({5, 6});
    solver.thinking = true;  // as if a worker were searching

    EXPECT_EQ(engine.decideActions("..X..X......"), Codes{2});
    EXPECT_TRUE(solver.lastStatus.empty());
    EXPECT_EQ(engine.chosenCard(), kNoCard);
    // The snapshots stay with the search.
    EXPECT_EQ(solver.solverStatus, kNoButtons);
    EXPECT_TRUE(solver.snapshot.mainBoard.empty());

    // While the flag is set, the card button gets no answer, and the snapshot, still empty, shows
    // that no second search was started.
    EXPECT_EQ(engine.decideActions(kCardButton), Codes{});
    EXPECT_TRUE(solver.snapshot.mainBoard.empty());
    // No worker will clear this flag, so without this line TearDown would wait its ten seconds and
    // fail.
    solver.thinking = false;
}

struct ChangeCase {
    std::string name;
    std::function<void(Engine&, CardBoards&)> change;
    bool searches;
};

void PrintTo(const ChangeCase& c, std::ostream* os) {
    *os << c.name;
}

class ChangeDetection : public DecideActions, public ::testing::WithParamInterface<ChangeCase> {};

// After a settled search the chosen card is replaced by a marker that only a new search
// overwrites.
TEST_P(ChangeDetection, StartsASearchOnlyWhenSomethingChanged) {
    const ChangeCase& c = GetParam();
    // Cell 0 is highlighted and shares face 12 with cell 10, so the search picks the known partner
    // at (10, 1000) and not the face-down card at 30.
    boards.mainBoard = makeBoard(kMainCells, {{0, '.', 12, true}, {10, '.', 12}, {30, '$'}});
    boards.letterBoard = makeBoard(kLetterCells, {{3, '$'}});
    ASSERT_EQ(settledAnswer(kNoButtons), Codes{kTurnChosenCard});
    ASSERT_EQ(engine.chosenCard(), boardAt(10));

    c.change(engine, boards);
    // Some changes call decideActions themselves and may start a search. It has to end before the
    // marker is stored, or its result would overwrite the marker.
    ASSERT_TRUE(searchFinishes());
    // No cell can give this point: board cells have y 1000, or 1040 once the letter board is
    // moved, and memory cells have 2000.
    const Point marker{77, 88};
    solver.chosenCard.store(marker);
    engine.decideActions(kNoButtons);
    ASSERT_TRUE(searchFinishes());
    if (c.searches) {
        EXPECT_NE(engine.chosenCard(), marker);
    } else {
        EXPECT_EQ(engine.chosenCard(), marker);
    }
    // A request to rethink is used up by the call that serves it, so it must not cause another
    // search later.
    EXPECT_FALSE(solver.rethinkRequested);
}

// Both boards count, even the letter board that is not on screen, while a change in memory alone
// starts nothing. A button shown for one call clears the last status, so the same empty status
// afterwards looks new. An X at position 9 is no button, but it changes the status text, and that
// is enough.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChangeDetection,
    ::testing::Values(
        ChangeCase{"Nothing", [](Engine&, CardBoards&) {}, false},
        // The game moved in its window: the card chosen names its old place.
        ChangeCase{"BoardMoved",
                   [](Engine&, CardBoards& boards) {
                       for (CardCell& r : boards.mainBoard) r.x += 3;
                   },
                   true},
        ChangeCase{"LetterBoardMoved",
                   [](Engine&, CardBoards& boards) {
                       for (CardCell& r : boards.letterBoard) r.y += 40;
                   },
                   true},
        ChangeCase{"MemoryOnly",
                   [](Engine&, CardBoards& boards) { boards.mainMemory[45].faceId = 3; }, false},
        ChangeCase{"RethinkRequested", [](Engine& e, CardBoards&) { e.requestRethink(); }, true},
        ChangeCase{"Highlight",
                   [](Engine&, CardBoards& boards) { boards.mainBoard[10].highlighted = true; },
                   true},
        ChangeCase{"RethinkWithHighlight",
                   [](Engine& e, CardBoards& boards) {
                       e.requestRethink();
                       boards.mainBoard[10].highlighted = true;
                   },
                   true},
        ChangeCase{"LetterBoard",
                   [](Engine&, CardBoards& boards) { boards.letterBoard[3].symbol = 'B'; }, true},
        ChangeCase{"MainBoardEmptied", [](Engine&, CardBoards& boards) { boards.clearMainBoard(); },
                   true},
        ChangeCase{
            "ButtonShownAndGone",
            [](Engine& e, CardBoards&) { EXPECT_EQ(e.decideActions("...X........"), Codes{3}); },
            true},
        ChangeCase{"StatusPositionNine",
                   [](Engine& e, CardBoards&) { e.decideActions(".........X.."); }, true}),
    [](const auto& info) { return info.param.name; });

TEST_F(DecideActions, SearchesTheLetterBoardOnItsScreen) {
    game.screenType = kLetterBoardScreen;
    boards.letterBoard = makeBoard(kLetterCells, {{0, 'A'}, {5, '$'}});
    // The letter board shows A at cell 0 and hides cell 5, where memory holds B. The search must
    // choose that cell, and its point (5, 2000) shows that the place was taken from the memory
    // list and not from the board.
    boards.letterMemory = makeMemory(kLetterCells, {{0, 'A'}, {5, 'B'}});
    EXPECT_EQ(settledAnswer(kNoButtons), Codes{kTurnChosenCard});
    EXPECT_EQ(engine.chosenCard(), memoryAt(5));
}

}  // namespace
}  // namespace brisquel
