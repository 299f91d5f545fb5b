#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include "imaging/glyph_table.h"
#include "imaging/text_recog.h"
#include "practice/template_cuts.h"
#include "screen/matching.h"
#include "window_picture.h"

namespace brisquel::practice::testing {
namespace {

// Reads a number where the statistics reading does: white text on black, relative to the
// end box's origin.
int readNumber(const WindowPicture& picture, const Rect& rect) {
    TextRecog recog(
        [](platform::WindowHandle w, const Rect& r) { return screen::cutRegion(w, r); });
    recog.attach(kGameWindow, kDigitGlyphSet);
    const std::string text =
        recog.readText(picture.fromOrigin(Scene::EndBox, rect), 0xFFFFFF, 0x000000, 25, 1, true);
    return TextRecog::parseNumber(text);
}

constexpr Rect kScoreRect{-186, -171, -107, -149};
constexpr Rect kTokensRect{-181, -147, -108, -124};

TEST(PracticeEndBox, ScoreAndTokensReadBackExactly) {
    std::vector<std::pair<int, int>> cases = {{0, 0},      {7, 7},         {10, 10},
                                              {404, 404},  {1234, 61},     {999999, 9999},
                                              {505, 5060}, {868686, 2323}, {111111, 1111}};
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
            EXPECT_EQ(readNumber(picture, kScoreRect), score);
            EXPECT_EQ(readNumber(picture, kTokensRect), tokens);
        }
    }
}

}  // namespace
}  // namespace brisquel::practice::testing
