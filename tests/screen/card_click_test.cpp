#include <gtest/gtest.h>

#include <string>

#include "engine/card_memory.h"
#include "engine/game_state.h"
#include "practice/layout.h"
#include "practice/template_cuts.h"
#include "screen/board_geometry.h"
#include "screen/game_screen.h"
#include "tests/screen/read_located.h"
#include "tests/support/practice_desktop.h"

namespace brisquel::screen {
namespace {

using practice::Scene;
using testing::PracticeDesktop;

struct BoardCase {
    Scene scene;
    int cells;
    // The card the practice game draws in a cell, relative to the board's origin (inclusive).
    platform::Rect (*card)(int cell);
};

constexpr int kPressesPerCell = 100;

// Every cell of both boards, read as the program reads it and clicked as the program clicks a
// chosen card: every point the mouse may pick lies on the card the game draws there, and so do
// the presses it makes.
TEST(CardClickTest, EveryPointAClickMayPickLiesOnTheCard) {
    const BoardCase boards[] = {
        {Scene::MainBoard, practice::kMainCells,
         [](int cell) {
             return practice::offset(practice::kCardRect, practice::mainCellOffset(cell));
         }},
        {Scene::LetterBonus, practice::kLetterCells,
         [](int cell) {
             return practice::offset(practice::kLetterCard, practice::letterCellOffset(cell));
         }},
    };
    for (const BoardCase& b : boards) {
        SCOPED_TRACE(practice::sceneName(b.scene));
        PracticeDesktop f;
        f.show(practice::showcaseView(b.scene));
        GameState game;
        GameScreen screen(game, f.host());
        screen.mouse.seed(7);
        testing::readLocated(screen);
        const CardList& read =
            b.scene == Scene::MainBoard ? game.boards.mainBoard : game.boards.letterBoard;
        ASSERT_EQ(static_cast<int>(read.size()), b.cells);
        const platform::Rect window = f.desktop.window(f.window)->rect;
        for (int cell = 0; cell < b.cells; ++cell) {
            SCOPED_TRACE(cell);
            const platform::Point origin = PracticeDesktop::originInWindow(b.scene);
            const platform::Rect drawn = practice::offset(b.card(cell), origin);
            const CardCell& c = read[static_cast<std::size_t>(cell)];
            const platform::Rect pick = cardClickRect({c.x, c.y});
            // The mouse picks from left to right - 1 and from top to bottom - 1.
            EXPECT_TRUE(practice::contains(
                drawn, platform::Rect{pick.left, pick.top, pick.right - 1, pick.bottom - 1}))
                << "pick " << pick.left << "," << pick.top << " " << pick.right << ","
                << pick.bottom;
            f.desktop.clearInputLog();
            for (int i = 0; i < kPressesPerCell; ++i)
                screen.mouse.clickRect(f.window, pick, 0, false, 0, 0);
            for (const platform::SimMouseRecord& r : f.desktop.mouseRecords()) {
                if (!(r.flags & platform::kMouseLeftDown)) continue;
                const platform::Point at{r.at.x - window.left, r.at.y - window.top};
                ASSERT_TRUE(practice::contains(drawn, at)) << at.x << "," << at.y;
            }
        }
    }
}

}  // namespace
}  // namespace brisquel::screen
