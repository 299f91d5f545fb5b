/*
 * Draws the end box with known numbers and checks that the screen reader gets the same score and
 * tokens back from the picture. The box must be recognised first, so readLocated runs before the
 * two readings.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/game_state.h"
#include "practice/template_cuts.h"
#include "screen/game_screen.h"
#include "tests/screen/read_located.h"
#include "tests/support/practice_desktop.h"

namespace brisquel::screen {
namespace {

using practice::Scene;
using testing::PracticeDesktop;
using testing::readLocated;

struct NumbersCase {
    int score;
    int tokens;
};

TEST(StatisticsReading, ScoreAndTokensOfTheEndBox) {
    // Between them the rows use all ten digits, from a single 0 up to six digits of score and four
    // of tokens.
    const NumbersCase cases[] = {
        {0, 0}, {5, 1}, {180, 9}, {1234, 61}, {70500, 3525}, {999999, 9999}, {314159, 2718},
    };
    for (const NumbersCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.score) + " / " + std::to_string(c.tokens));
        PracticeDesktop fixture;
        practice::GameView view = practice::showcaseView(Scene::EndBox);
        view.score = c.score;
        view.tokens = c.tokens;
        fixture.show(view);
        GameState game;
        GameScreen screen(game, fixture.host());
        ASSERT_EQ(readLocated(screen), ".......X....");
        EXPECT_EQ(screen.readScore(), c.score);
        EXPECT_EQ(screen.readTokensWon(), c.tokens);
    }
}

TEST(StatisticsReading, NoTextReadsZero) {
    PracticeDesktop fixture;
    const platform::Point bar = practice::originOf(Scene::EndBox);
    fixture.show(practice::showcaseView(Scene::EndBox), [bar](platform::Bitmap& area) {
        // Paints over an area 100 wide and 65 high, up and to the left of the box's origin, where
        // the numbers stand. The box itself must still be recognised afterwards.
        area.fillRect({bar.x - 200, bar.y - 180, bar.x - 100, bar.y - 115}, 0);
    });
    GameState game;
    GameScreen screen(game, fixture.host());
    ASSERT_EQ(readLocated(screen), ".......X....");
    EXPECT_EQ(screen.readScore(), 0);
    EXPECT_EQ(screen.readTokensWon(), 0);
}

}  // namespace
}  // namespace brisquel::screen
