#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/card_memory.h"
#include "engine/engine.h"
#include "engine/game_state.h"
#include "practice/layout.h"
#include "practice/perfect_player.h"
#include "practice/template_cuts.h"
#include "screen/game_screen.h"
#include "settings/settings.h"
#include "tests/screen/read_located.h"
#include "tests/support/practice_desktop.h"

namespace brisquel::screen {
namespace {

using platform::SimMouseRecord;
using practice::Scene;
using testing::PracticeDesktop;
using testing::readLocated;

// Auto-play's tick at the fastest speed.
const std::uint32_t kFastestTickMs = playSpeedPeriodMs(kFastestPlaySpeed);

class MoveExecutionTest : public ::testing::Test {
  public:
    void SetUp() override {
        settings = Settings{};
        chosenCard.store(kNoCard);
        flags = PlayFlags{.autoPlayRunning = true};
    }

    bool execute(GameScreen& screen, const std::vector<int>& codes) {
        return screen.executeActions(codes, chosenCard, flags, settings);
    }

    // What the play loop hands to the clicking of moves.
    AtomicPoint chosenCard;
    PlayFlags flags;
    Settings settings;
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
    GameState game;
    GameScreen screen(game, fixture.host());
    ASSERT_EQ(readLocated(screen), "X...........");
    EXPECT_TRUE(execute(screen, {0}));
    EXPECT_EQ(fixture.game.scene(), Scene::Welcome);
    EXPECT_EQ(fixture.game.missedClicks(), 0);
    // The pointer went back where it was.
    const auto records = fixture.desktop.mouseRecords();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().at, platform::Point{});
}

TEST_F(MoveExecutionTest, AButtonIsPressedAgainOnlyOnceThePageCouldHaveRedrawnIt) {
    // Auto-play ticks 301 ms apart, at the fastest speed, and asks for the play button while a
    // reading shows the title. The page shows the title from before the press until tick
    // `redrawTick`, then the live game.
    constexpr int kTicks = 16;
    constexpr int kNever = kTicks + 1;
    struct Case {
        const char* name;
        int redrawTick;
        std::vector<int> pressTicks;
    };
    const Case cases[] = {
        // Pressed again after 1.5 s (tick 5), the press would land on the welcome screen.
        {"redraw lags 1.8 s", 6, {0}},
        // As when the press was lost: it is made again once the page has had ample time.
        {"no redraw", kNever, {0, 14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PracticeDesktop f;
        f.show(practice::showcaseView(Scene::Title));
        GameState game;
        GameScreen s(game, f.host());
        ASSERT_EQ(readLocated(s), "X...........");
        std::vector<int> pressTicks;
        for (int tick = 0; tick <= kTicks; ++tick) {
            if (tick == c.redrawTick) f.showLive();
            const std::size_t before = presses(f).size();
            if (s.readScreenStatus() == "X...........") execute(s, {0});
            if (presses(f).size() > before) pressTicks.push_back(tick);
            f.clock.advance(kFastestTickMs);
        }
        EXPECT_EQ(pressTicks, c.pressTicks);
        if (c.redrawTick != kNever) {
            EXPECT_EQ(f.game.missedClicks(), 0);
        }
    }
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
    for (int i = 0; i < 5000 && engine.thinking(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(engine.thinking());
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
        GameState game;
        GameScreen screen(game, fixture.host());
        Engine engine(game, fixture.clock);
        fixture.userClickCentre(Scene::Title, practice::kPlayButton);
        fixture.userClickCentre(Scene::Welcome, practice::kWelcomeButton);
        ASSERT_EQ(fixture.game.scene(), Scene::MainBoard);
        const int cell = c.arrange(fixture);
        const std::string status = readLocated(screen);
        ASSERT_EQ(game.boards.mainBoard.size(), 60u);
        const CardCell& card = game.boards.mainBoard[static_cast<std::size_t>(cell)];
        if (c.event == practice::EventKind::Match) {
            ASSERT_EQ(decided(engine, status), std::vector<int>{kTurnChosenCard});
            ASSERT_EQ(engine.chosenCard(), (platform::Point{card.x, card.y}));
            chosenCard.store(engine.chosenCard());
        } else {
            chosenCard.store({card.x, card.y});
        }

        execute(screen, {kTurnChosenCard});
        EXPECT_EQ(fixture.game.missedClicks(), 0);
        EXPECT_EQ(fixture.game.events().back().kind, c.event);
        EXPECT_TRUE(fixture.game.view().board.cells[static_cast<std::size_t>(cell)].faceUp);
        const auto at = presses(fixture);
        ASSERT_EQ(at.size(), 1u);
        EXPECT_LE(std::abs(at[0].x - card.x), 3);
        EXPECT_LE(std::abs(at[0].y - card.y), 3);
    }
}

TEST_F(MoveExecutionTest, ACardIsClickedOnlyOnceThePageCouldHaveDrawnTheLastClick) {
    // Auto-play ticks 301 ms apart, at the fastest speed, each reading the page and asking for a
    // card: the same one, or after the first click another. The page shows the picture from before
    // the click until tick `redrawTick` and then the live game.
    constexpr int kTicks = 20;
    constexpr int kNever = kTicks + 1;
    struct Case {
        const char* name;
        int redrawTick;
        // The game's first card of the turn is turned before, of another face, so that the
        // card clicked makes a mismatch and turns back.
        bool mismatch;
        // After the first click another face-down card is asked for.
        bool another;
        std::vector<int> clickTicks;
        std::uint32_t tickMs = kFastestTickMs;
    };
    const Case cases[] = {
        // Clicked again after a second (tick 4), the card would land on itself turned.
        {"redraw lags 1.5 s", 5, false, false, {0}},
        // As when the click was lost: it is made again once the page has had ample time.
        {"no redraw", kNever, false, false, {0, 14}},
        // A page that redraws at once: the card of a mismatched pair is wanted again soon after.
        {"mismatch turned back", 0, true, false, {0, 4}},
        // A reading from before the page drew the click may show a board that is gone: another
        // card waits until the click shows, and no longer.
        {"another card while the page lags", 5, false, true, {0, 5}},
        {"another card, page redraws at once", 0, false, true, {0, 1}},
        // Auto-play reads the page less often than the game shows a mismatch: the next reading
        // shows the card clicked face down again, as when it was clicked, but the first card of
        // the turn no longer highlighted.
        {"another card after a mismatch already turned back",
         0,
         true,
         true,
         {0, 1},
         playSpeedPeriodMs(2)},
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
        GameState game;
        GameScreen s(game, f.host());
        readLocated(s);
        const CardCell card = game.boards.mainBoard[static_cast<std::size_t>(cell)];
        const CardCell other = game.boards.mainBoard[static_cast<std::size_t>(first)];
        chosenCard.store({card.x, card.y});
        std::vector<int> clickTicks;
        for (int tick = 0; tick <= kTicks; ++tick) {
            if (tick >= c.redrawTick) f.showLive();
            s.readScreenStatus();
            const std::size_t before = presses(f).size();
            execute(s, {kTurnChosenCard});
            if (presses(f).size() > before) clickTicks.push_back(tick);
            if (c.another && tick == 0) chosenCard.store({other.x, other.y});
            if (c.another && clickTicks.size() == 2) chosenCard.store(kNoCard);
            f.clock.advance(c.tickMs);
        }
        EXPECT_EQ(clickTicks, c.clickTicks);
        if (c.redrawTick != kNever) {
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
        GameState game;
        GameScreen s(game, f.host());
        readLocated(s);
        std::vector<int> codes = {0};
        if (scene == Scene::MainBoard) {
            const auto faceDown =
                std::find_if(game.boards.mainBoard.begin(), game.boards.mainBoard.end(),
                             [](const CardCell& c) { return c.symbol == '$'; });
            ASSERT_NE(faceDown, game.boards.mainBoard.end());
            chosenCard.store({faceDown->x, faceDown->y});
            codes = {kTurnChosenCard};
        }
        execute(s, codes);
        ASSERT_EQ(presses(f).size(), 1u);
        f.clock.advance(kFastestTickMs);
        flags.playHintMode = true;
        execute(s, codes);
        EXPECT_EQ(presses(f).size(), 2u);
    }
}

struct NoClickCase {
    const char* name;
    Scene scene;
    std::vector<int> codes;
    void (*arrange)(PracticeDesktop&, GameScreen&, MoveExecutionTest&);
};

TEST_F(MoveExecutionTest, NothingIsClickedWhenAClickIsNotWanted) {
    const NoClickCase cases[] = {
        {"auto-play off",
         Scene::Title,
         {0},
         [](PracticeDesktop&, GameScreen&, MoveExecutionTest& t) {
             t.flags.autoPlayRunning = false;
         }},
        {"card (0, 0)",
         Scene::MainBoard,
         {kTurnChosenCard},
         [](PracticeDesktop&, GameScreen&, MoveExecutionTest& t) {
             t.chosenCard.store({0, 0});
         }},
        {"no card",
         Scene::MainBoard,
         {kTurnChosenCard},
         [](PracticeDesktop&, GameScreen&, MoveExecutionTest&) {}},
        {"card outside the window",
         Scene::MainBoard,
         {kTurnChosenCard},
         [](PracticeDesktop&, GameScreen&, MoveExecutionTest& t) {
             t.chosenCard.store({806, 300});
         }},
        {"game window not in front",
         Scene::Title,
         {0},
         [](PracticeDesktop& f, GameScreen&, MoveExecutionTest&) {
             platform::SimWindow other;
             other.title = "Other";
             other.rect = {1200, 0, 1400, 200};
             f.desktop.addWindow(other);
         }},
        {"mouse button held",
         Scene::Title,
         {0},
         [](PracticeDesktop& f, GameScreen&, MoveExecutionTest&) {
             f.desktop.holdButton(platform::PhysicalButton::Left, true);
         }},
        {"game not located",
         Scene::Title,
         {0},
         [](PracticeDesktop&, GameScreen& s, MoveExecutionTest&) { s.originX = 0; }},
        {"play again without the setting",
         Scene::EndBox,
         {7},
         [](PracticeDesktop&, GameScreen&, MoveExecutionTest& t) {
             t.settings.alwaysPlayAgain = false;
         }},
        {"card of a board no longer shown",
         Scene::LetterBonus,
         {kTurnChosenCard},
         [](PracticeDesktop&, GameScreen&, MoveExecutionTest& t) {
             t.chosenCard.store(PracticeDesktop::toWindow(practice::mainCardPoint(1)));
         }},
        {"card on a screen without cards",
         Scene::Title,
         {kTurnChosenCard},
         [](PracticeDesktop&, GameScreen&, MoveExecutionTest& t) {
             t.chosenCard.store(PracticeDesktop::toWindow(practice::mainCardPoint(1)));
         }},
        {"card turned this turn",
         Scene::MainBoard,
         {kTurnChosenCard},
         [](PracticeDesktop&, GameScreen&, MoveExecutionTest& t) {
             t.chosenCard.store(PracticeDesktop::toWindow(practice::mainCardPoint(10)));
         }},
        {"region outside the window",
         Scene::Title,
         {0},
         [](PracticeDesktop&, GameScreen& s, MoveExecutionTest&) { s.regions[0].right = 900; }},
    };
    for (const NoClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        PracticeDesktop f;
        f.show(practice::showcaseView(c.scene));
        GameState game;
        GameScreen s(game, f.host());
        readLocated(s);
        c.arrange(f, s, *this);
        EXPECT_TRUE(execute(s, c.codes));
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
        GameState game;
        GameScreen s(game, f.host());
        ASSERT_EQ(readLocated(s), ".......X....");
        settings.alwaysPlayAgain = c.alwaysPlayAgain;
        flags.playHintMode = c.hint;
        execute(s, {7});
        const auto at = presses(f);
        ASSERT_EQ(at.size(), c.clicked ? 1u : 0u);
        if (c.clicked) {
            EXPECT_TRUE(inside(s.regions[7], at[0]));
        }
    }
}

TEST_F(MoveExecutionTest, TwoCodesArePlaySpeedTicksApartAndNothingWaitsAfter) {
    for (const int speed : {kFastestPlaySpeed, 2, kSlowestPlaySpeed}) {
        SCOPED_TRACE(speed);
        PracticeDesktop f;
        GameState game;
        GameScreen s(game, f.host());
        ASSERT_EQ(readLocated(s), "X...........");
        settings.playSpeed = speed;
        execute(s, {0, 0});
        const auto records = f.desktop.mouseRecords();
        // Each click: move there, press, release, move back.
        ASSERT_EQ(records.size(), 8u);
        EXPECT_EQ(records[4].tick - records[3].tick,
                  static_cast<std::uint32_t>(speed) * kPlaySpeedStepMs);
        EXPECT_EQ(f.clock.tickCount(), records[7].tick);
        EXPECT_EQ(f.game.scene(), Scene::Welcome);
    }
}

TEST_F(MoveExecutionTest, AButtonHeldDuringTheWaitStopsTheNextClick) {
    PracticeDesktop f;
    GameState game;
    GameScreen s(game, f.host());
    ASSERT_EQ(readLocated(s), "X...........");
    settings.playSpeed = kSlowestPlaySpeed;
    // The user presses the button a second into the three-second wait between the two codes.
    f.clock.setTimer(1, 1000, [&] {
        f.clock.killTimer(1);
        f.desktop.holdButton(platform::PhysicalButton::Left, true);
    });
    execute(s, {0, 0});
    EXPECT_EQ(presses(f).size(), 1u);
    EXPECT_EQ(f.desktop.cursorPos(), platform::Point{});
}

}  // namespace
}  // namespace brisquel::screen
