/*
 * Draws the end box with known scores and token counts, in two framings each, and checks that the
 * numbers read off the picture are the ones drawn.
 */
#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include "practice/template_cuts.h"
#include "window_picture.h"

namespace brisquel::practice::testing {
namespace {

TEST(PracticeEndBox, ScoreAndTokensReadBackExactly) {
    std::vector<std::pair<int, int>> cases = {{0, 0},      {7, 7},         {10, 10},
                                              {404, 404},  {1234, 61},     {999999, 9999},
                                              {505, 5060}, {868686, 2323}, {111111, 1111}};
    // The fixed seed gives the same twelve extra pairs on each run, so a pair that fails can be
    // met again. Scores stay below 1000000 and tokens below 10000, matching the longest fixed
    // case, 999999 and 9999.
    std::mt19937 rng(2024);
    for (int i = 0; i < 12; ++i) {
        cases.emplace_back(static_cast<int>(rng() % 1000000), static_cast<int>(rng() % 10000));
    }
    for (const auto& [score, tokens] : cases) {
        GameView view = showcaseView(Scene::EndBox);
        view.score = score;
        view.tokens = tokens;
        for (const Framing& framing : {kFramings[0], kFramings[1]}) {
            WindowPicture picture(view, framing);
            LocatedScreen screen(picture, Scene::EndBox);
            EXPECT_EQ(screen.readScore(), score);
            EXPECT_EQ(screen.readTokensWon(), tokens);
        }
    }
}

}  // namespace
}  // namespace brisquel::practice::testing
