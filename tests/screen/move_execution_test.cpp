#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/card_memory.h"
#include "engine/engine.h"
#include "engine/screen_type.h"
#include "practice/layout.h"
#include "practice/perfect_player.h"
#include "practice/template_cuts.h"
#include "screen/game_screen.h"
#include "settings/play_flags.h"
#include "settings/settings.h"
#include "tests/screen/practice_desktop.h"
#include "tests/screen/read_located.h"

namespace brisquel::screen {
namespace {

using platform::SimMouseRecord;
using practice::Scene;
using testing::PracticeDesktop;
using testing::readLocated;

class MoveExecutionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        autoPlayRunning = true;
        playHintMode = false;
        settings = Settings{};
        chosenCard.store(kNoCard);
    }
    void TearDown() override {
        autoPlayRunning = false;
        playHintMode = false;
        settings = Settings{};
        chosenCard.store(kNoCard);
    }
};

// The button presses the program sent, in window coordinates.
std::vector<platform::Point> presses(PracticeDesktop& f) {
    std::vector<platform::Point> out;
    const platform::Rect w = f.desktop.window(f.window)->rect;
    for (const SimMouseRecord& r : f.desktop.mouseRecords()) {
        if (r.flags & platform::kMouseLeftDown) out.push_back({r.at.x - w.left, r.at.y - w.top});
    }
    return out;
}

bool inside(const platform::Rect& r, platform::Point p) {
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

TEST_F(MoveExecutionTest, ButtonCodePressesTheButton) {
    PracticeDesktop fixture;
    GameScreen screen;
    ASSERT_EQ(readLocated(screen), "X...........");
    EXPECT_TRUE(screen.executeActions({0}));
    EXPECT_EQ(fixture.game.scene(), Scene::Welcome);
    EXPECT_EQ(fixture.game.missedClicks(), 0);
    // The pointer went back where it was.
    const auto records = fixture.desktop.mouseRecords();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().at, platform::Point{});
}

TEST_F(MoveExecutionTest, AButtonStillShownJustAfterItsPressIsNotPressedAgain) {
    // A page that has not yet redrawn: the title stays on the screen whatever is clicked.
    PracticeDesktop f;
    f.show(practice::showcaseView(Scene::Title));
    GameScreen s;
    ASSERT_EQ(readLocated(s), "X...........");
    s.executeActions({0});
    ASSERT_EQ(presses(f).size(), 1u);
    f.clock.advance(301);
    s.executeActions({0});
    f.clock.advance(900);
    s.executeActions({0});
    EXPECT_EQ(presses(f).size(), 1u);
    // A press that was really lost is made again once the page has had time to redraw.
    f.clock.advance(400);
    s.executeActions({0});
    EXPECT_EQ(presses(f).size(), 2u);
}

// The cell of a face-down card with the given face, other than `skip`.
int faceDownCell(const practice::GameView& v, int face, int skip = -1) {
    for (int i = 0; i < practice::kMainCells; ++i) {
        const practice::MainCell& c = v.board.cells[static_cast<std::size_t>(i)];
        if (i != skip && !c.faceUp && c.face == face) return i;
    }
    return -1;
}

// Waits for the solver's search; a search that never ends fails the test.
std::vector<int> decided(Engine& engine, const std::string& status) {
    std::vector<int> codes = engine.decideActions(status);
    for (int i = 0; i < 5000 && thinking.load(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(thinking.load());
    return codes.empty() ? engine.decideActions(status) : codes;
}

TEST_F(MoveExecutionTest, ChosenCardIsTurned) {
    struct Case {
        const char* name;
        // Plays the board into its state and returns the cell to choose.
        int (*arrange)(PracticeDesktop&);
        practice::EventKind event;  // what the game logs for the click
    };
    const Case cases[] = {
        {"face-down card", [](PracticeDesktop&) { return 17; }, practice::EventKind::Turn},
        // A mismatch (a, b) still shows with its edge marks when the next turn begins with a's
        // twin: the solver pairs the twin with a on the board, and a is clicked.
        {"face-up card of the last mismatched pair",
         [](PracticeDesktop& f) {
             const practice::GameView& v = f.game.view();
             const auto face = [&](int cell) { return v.board.cells[std::size_t(cell)].face; };
             int a = 0;
             while (!practice::isOrdinary(face(a))) ++a;
             int b = a + 1;
             while (!practice::isOrdinary(face(b)) || face(b) == face(a)) ++b;
             f.userClick(practice::mainCardPoint(a));
             f.userClick(practice::mainCardPoint(b));
             f.userClick(practice::mainCardPoint(faceDownCell(v, face(a), a)));
             return a;
         },
         practice::EventKind::Match},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        PracticeDesktop fixture({.seed = 3, .flipMs = 60'000});
        GameScreen screen;
        Engine engine;
        fixture.userClickCentre(Scene::Title, practice::kPlayButton);
        fixture.userClickCentre(Scene::Welcome, practice::kWelcomeButton);
        ASSERT_EQ(fixture.game.scene(), Scene::MainBoard);
        const int cell = c.arrange(fixture);
        const std::string status = readLocated(screen);
        ASSERT_EQ(mainBoard.size(), 60u);
        const mainType& card = mainBoard[static_cast<std::size_t>(cell)];
        if (c.event == practice::EventKind::Match) {
            ASSERT_EQ(decided(engine, status), std::vector<int>{kTurnChosenCard});
            ASSERT_EQ(chosenCard.load(), (platform::Point{card.x, card.y}));
        } else {
            chosenCard.store({card.x, card.y});
        }

        screen.executeActions({kTurnChosenCard});
        EXPECT_EQ(fixture.game.missedClicks(), 0);
        EXPECT_EQ(fixture.game.events().back().kind, c.event);
        EXPECT_TRUE(fixture.game.view().board.cells[static_cast<std::size_t>(cell)].faceUp);
        const auto at = presses(fixture);
        ASSERT_EQ(at.size(), 1u);
        EXPECT_LE(std::abs(at[0].x - card.x), 3);
        EXPECT_LE(std::abs(at[0].y - card.y), 3);
    }
}

TEST_F(MoveExecutionTest, ACardIsClickedAgainOnlyOnceThePageCouldHaveRedrawnIt) {
    // Auto-play ticks 301 ms apart, each reading the page and asking for the same card. The page
    // shows the picture from before the click until tick `redrawTick` and then the live game.
    constexpr int kTicks = 20;
    constexpr int kNever = kTicks + 1;
    struct Case {
        const char* name;
        int redrawTick;
        // The game's first card of the turn is turned before, of another face, so that the
        // card clicked makes a mismatch and turns back.
        bool mismatch;
        int againTick;  // the tick that clicks the card again; kNever for none
    };
    const Case cases[] = {
        // Clicked again after a second (tick 4), the card would land on itself turned.
        {"redraw lags 1.5 s", 5, false, kNever},
        // As when the click was lost: it is made again once the page has had ample time.
        {"no redraw", kNever, false, 14},
        // A page that redraws at once: the card of a mismatched pair is wanted again soon after.
        {"mismatch turned back", 0, true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        PracticeDesktop f({.seed = 3, .flipMs = 500});
        f.userClickCentre(Scene::Title, practice::kPlayButton);
        f.userClickCentre(Scene::Welcome, practice::kWelcomeButton);
        const practice::GameView& v = f.game.view();
        const auto face = [&](int cell) { return v.board.cells[std::size_t(cell)].face; };
        int first = 0;
        while (!practice::isOrdinary(face(first))) ++first;
        int cell = first + 1;
        while (!practice::isOrdinary(face(cell)) || face(cell) == face(first)) ++cell;
        if (c.mismatch) f.userClick(practice::mainCardPoint(first));
        if (c.redrawTick > 0) f.show(v);
        GameScreen s;
        readLocated(s);
        const mainType& card = mainBoard[static_cast<std::size_t>(cell)];
        chosenCard.store({card.x, card.y});
        std::vector<int> clickTicks;
        for (int tick = 0; tick <= kTicks; ++tick) {
            if (tick >= c.redrawTick) f.showLive();
            s.readScreenStatus();
            const std::size_t before = presses(f).size();
            s.executeActions({kTurnChosenCard});
            if (presses(f).size() > before) clickTicks.push_back(tick);
            f.clock.advance(301);
        }
        const std::vector<int> expected =
            c.againTick == kNever ? std::vector<int>{0} : std::vector<int>{0, c.againTick};
        EXPECT_EQ(clickTicks, expected);
        if (c.againTick == kNever) {
            EXPECT_EQ(f.game.missedClicks(), 0);
        }
    }
}

TEST_F(MoveExecutionTest, APlayedHintIsClickedEvenJustAfterAutoPlayClickedTheSame) {
    // A page that has not yet redrawn shows the button or card auto-play has just clicked; the
    // user stops auto-play and presses Play Hint.
    for (const Scene scene : {Scene::Title, Scene::MainBoard}) {
        SCOPED_TRACE(static_cast<int>(scene));
        SetUp();
        PracticeDesktop f;
        f.show(practice::showcaseView(scene));
        GameScreen s;
        readLocated(s);
        std::vector<int> codes = {0};
        if (scene == Scene::MainBoard) {
            const auto faceDown = std::find_if(mainBoard.begin(), mainBoard.end(),
                                               [](const mainType& c) { return c.symbol == '$'; });
            ASSERT_NE(faceDown, mainBoard.end());
            chosenCard.store({faceDown->x, faceDown->y});
            codes = {kTurnChosenCard};
        }
        s.executeActions(codes);
        ASSERT_EQ(presses(f).size(), 1u);
        f.clock.advance(301);
        playHintMode = true;
        s.executeActions(codes);
        EXPECT_EQ(presses(f).size(), 2u);
    }
}

struct NoClickCase {
    const char* name;
    Scene scene;
    std::vector<int> codes;
    void (*arrange)(PracticeDesktop&, GameScreen&);
};

TEST_F(MoveExecutionTest, NothingIsClickedWhenAClickIsNotWanted) {
    const NoClickCase cases[] = {
        {"auto-play off",
         Scene::Title,
         {0},
         [](PracticeDesktop&, GameScreen&) { autoPlayRunning = false; }},
        {"card (0, 0)",
         Scene::MainBoard,
         {kTurnChosenCard},
         [](PracticeDesktop&, GameScreen&) {
             chosenCard.store({0, 0});
         }},
        {"no card", Scene::MainBoard, {kTurnChosenCard}, [](PracticeDesktop&, GameScreen&) {}},
        {"card outside the window",
         Scene::MainBoard,
         {kTurnChosenCard},
         [](PracticeDesktop&, GameScreen&) {
             chosenCard.store({806, 300});
         }},
        {"game window not in front",
         Scene::Title,
         {0},
         [](PracticeDesktop& f, GameScreen&) {
             platform::SimWindow other;
             other.title = "Other";
             other.rect = {1200, 0, 1400, 200};
             f.desktop.addWindow(other);
         }},
        {"mouse button held",
         Scene::Title,
         {0},
         [](PracticeDesktop& f, GameScreen&) {
             f.desktop.holdButton(platform::PhysicalButton::Left, true);
         }},
        {"game not located",
         Scene::Title,
         {0},
         [](PracticeDesktop&, GameScreen& s) { s.originX = 0; }},
        {"play again without the setting",
         Scene::EndBox,
         {7},
         [](PracticeDesktop&, GameScreen&) { settings.AlwaysPlayAgain = false; }},
        {"card of a board no longer shown",
         Scene::LetterBonus,
         {kTurnChosenCard},
         [](PracticeDesktop&, GameScreen&) {
             chosenCard.store(PracticeDesktop::toWindow(practice::mainCardPoint(1)));
         }},
        {"card on a screen without cards",
         Scene::Title,
         {kTurnChosenCard},
         [](PracticeDesktop&, GameScreen&) {
             chosenCard.store(PracticeDesktop::toWindow(practice::mainCardPoint(1)));
         }},
        {"card turned this turn",
         Scene::MainBoard,
         {kTurnChosenCard},
         [](PracticeDesktop&, GameScreen&) {
             chosenCard.store(PracticeDesktop::toWindow(practice::mainCardPoint(10)));
         }},
        {"region outside the window",
         Scene::Title,
         {0},
         [](PracticeDesktop&, GameScreen& s) { s.regions[0].right = 900; }},
    };
    for (const NoClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        PracticeDesktop f;
        f.show(practice::showcaseView(c.scene));
        GameScreen s;
        readLocated(s);
        c.arrange(f, s);
        EXPECT_TRUE(s.executeActions(c.codes));
        EXPECT_TRUE(f.desktop.mouseRecords().empty());
    }
}

TEST_F(MoveExecutionTest, PlayAgainOnlyWithTheSettingOrForAPlayedHint) {
    struct Case {
        bool alwaysPlayAgain;
        bool hint;
        bool clicked;
    };
    for (const Case& c :
         {Case{false, false, false}, Case{true, false, true}, Case{false, true, true}}) {
        SCOPED_TRACE(std::to_string(c.alwaysPlayAgain) + std::to_string(c.hint));
        PracticeDesktop f;
        f.show(practice::showcaseView(Scene::EndBox));
        GameScreen s;
        ASSERT_EQ(readLocated(s), ".......X....");
        settings.AlwaysPlayAgain = c.alwaysPlayAgain;
        playHintMode = c.hint;
        s.executeActions({7});
        const auto at = presses(f);
        ASSERT_EQ(at.size(), c.clicked ? 1u : 0u);
        if (c.clicked) {
            EXPECT_TRUE(inside(s.regions[7], at[0]));
        }
    }
}

TEST_F(MoveExecutionTest, TwoCodesArePlaySpeedTicksApartAndNothingWaitsAfter) {
    for (const int speed : {1, 2, 10}) {
        SCOPED_TRACE(speed);
        PracticeDesktop f;
        GameScreen s;
        ASSERT_EQ(readLocated(s), "X...........");
        settings.PlaySpeed = speed;
        s.executeActions({0, 0});
        const auto records = f.desktop.mouseRecords();
        // Each click: move there, press, release, move back.
        ASSERT_EQ(records.size(), 8u);
        EXPECT_EQ(records[4].tick - records[3].tick, static_cast<std::uint32_t>(speed) * 301);
        EXPECT_EQ(f.clock.tickCount(), records[7].tick);
        EXPECT_EQ(f.game.scene(), Scene::Welcome);
    }
}

TEST_F(MoveExecutionTest, AButtonHeldDuringTheWaitStopsTheNextClick) {
    PracticeDesktop f;
    GameScreen s;
    ASSERT_EQ(readLocated(s), "X...........");
    settings.PlaySpeed = 10;
    // The user presses the button a second into the three-second wait between the two codes.
    f.clock.setTimer(1, 1000, [&] {
        f.clock.killTimer(1);
        f.desktop.holdButton(platform::PhysicalButton::Left, true);
    });
    s.executeActions({0, 0});
    EXPECT_EQ(presses(f).size(), 1u);
    EXPECT_EQ(f.desktop.cursorPos(), platform::Point{});
}

}  // namespace
}  // namespace brisquel::screen
