/*
 * Blocks a click on a face-down card in five different ways, checks the reason reported for the
 * stall, then checks the recovery. A row of the case table holds the expected text and two
 * functions that place and remove the obstacle. The loop first reads the board to learn where card
 * 17 lies, blocks it, runs ticks for eight simulated seconds, and unblocks it for one last tick.
 * The desktop's clock is advanced by hand, so a stall costs no real waiting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_state.h"
#include "practice/layout.h"
#include "screen/game_screen.h"
#include "settings/settings.h"
#include "tests/support/practice_desktop.h"

namespace brisquel::screen {
namespace {

using practice::Scene;
using testing::PracticeDesktop;

const Settings kSettings{};
const std::uint32_t kTickMs = playSpeedPeriodMs(kSettings.playSpeed);
// Longer than any pause auto-play makes while it plays.
constexpr std::uint32_t kStalledMs = 8000;

// The two steps are plain function pointers, so the lambdas in the table cannot capture anything;
// the cover's handle passes from one step to the other through coverWindow.
struct StallCase {
    const char* name;
    const char* reason;
    // Puts the obstacle in the way of a click on `card` (window coordinates), then takes it
    // away again.
    void (*block)(PracticeDesktop&, AtomicPoint& chosen, platform::Point card);
    void (*unblock)(PracticeDesktop&, AtomicPoint& chosen, platform::Point card);
};

platform::WindowHandle coverWindow = platform::kNoWindow;

int leftPresses(PracticeDesktop& f) {
    int n = 0;
    for (const platform::SimMouseRecord& r : f.desktop.mouseRecords()) {
        if (r.flags & platform::kMouseLeftDown) ++n;
    }
    return n;
}

// Auto-play asks for a face-down card tick after tick while something keeps it from being
// clicked: after some seconds the status line can say why, and once the obstacle is gone the
// card is clicked at the next tick and the reason goes.
TEST(StallReasonTest, AStalledAutoPlaySaysWhyAndResumesByItself) {
    const StallCase cases[] = {
        {"nothing chosen", "No card to turn",
         [](PracticeDesktop&, AtomicPoint& chosen, platform::Point) { chosen.store(kNoCard); },
         [](PracticeDesktop&, AtomicPoint& chosen, platform::Point card) { chosen.store(card); }},
        {"card not on the board", "Card not on the board",
         [](PracticeDesktop&, AtomicPoint& chosen, platform::Point card) {
             // Twenty pixels below the card's point, the choice is no longer accepted as a card of
             // the board just read.
             chosen.store({card.x, card.y + 20});
         },
         [](PracticeDesktop&, AtomicPoint& chosen, platform::Point card) { chosen.store(card); }},
        {"another window in front", "Game not in front",
         [](PracticeDesktop& f, AtomicPoint&, platform::Point) {
             platform::SimWindow other;
             other.title = "Other";
             other.rect = {1200, 0, 1400, 200};
             f.desktop.addWindow(other);
         },
         [](PracticeDesktop& f, AtomicPoint&, platform::Point) {
             f.desktop.setForegroundWindow(f.window);
         }},
        {"a window kept on top over the card", "Game window covered",
         [](PracticeDesktop& f, AtomicPoint&, platform::Point card) {
             const platform::Rect w = f.desktop.window(f.window)->rect;
             platform::SimWindow cover;
             cover.title = "Cover";
             cover.topmost = true;
             // A square of 40 by 40 pixels around the card. `card` is in window coordinates, so
             // the window's corner is added to get screen coordinates.
             cover.rect = {w.left + card.x - 20, w.top + card.y - 20, w.left + card.x + 20,
                           w.top + card.y + 20};
             coverWindow = f.desktop.addWindow(cover);
             // A window just added takes the foreground, which would give the reason of the case
             // above. With the foreground back at the game, the topmost cover still lies over the
             // card.
             f.desktop.setForegroundWindow(f.window);
         },
         [](PracticeDesktop& f, AtomicPoint&, platform::Point) {
             f.desktop.closeWindow(coverWindow);
         }},
        {"mouse button held", "Mouse button held",
         [](PracticeDesktop& f, AtomicPoint&, platform::Point) {
             f.desktop.holdButton(platform::PhysicalButton::Left, true);
         },
         [](PracticeDesktop& f, AtomicPoint&, platform::Point) {
             f.desktop.holdButton(platform::PhysicalButton::Left, false);
         }},
    };
    for (const StallCase& c : cases) {
        SCOPED_TRACE(c.name);
        PracticeDesktop f({.seed = 2});
        f.userClickCentre(Scene::Title, practice::kPlayButton);
        f.userClickCentre(Scene::Welcome, practice::kWelcomeButton);
        GameState game;
        GameScreen s(game, f.host());
        const PlayFlags flags{.autoPlayRunning = true};
        AtomicPoint chosen;
        // Reads before acting, so that the click is judged against the current board, and moves
        // the clock last.
        const auto tick = [&] {
            s.readScreenStatus();
            s.executeActions({kTurnChosenCard}, chosen, flags, kSettings);
            f.clock.advance(kTickMs);
        };
        tick();
        ASSERT_EQ(game.boards.mainBoard.size(), 60u);
        const CardCell& cell = game.boards.mainBoard[17];
        // A copy, since later ticks read the board again while `cell` refers into it.
        const platform::Point card{cell.x, cell.y};

        chosen.store(card);
        c.block(f, chosen, card);
        // Counted once the obstacle is in place, so the checks below compare differences and do
        // not depend on earlier presses.
        const int before = leftPresses(f);
        for (std::uint32_t t = 0; t < kStalledMs; t += kTickMs) tick();
        EXPECT_EQ(leftPresses(f), before);
        EXPECT_EQ(s.stallReason(), c.reason);

        c.unblock(f, chosen, card);
        tick();
        EXPECT_EQ(leftPresses(f), before + 1);
        EXPECT_TRUE(f.game.view().board.cells[17].faceUp);
        EXPECT_EQ(s.stallReason(), "");
    }
}

}  // namespace
}  // namespace brisquel::screen
