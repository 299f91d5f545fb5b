#include "imaging/glyph_table.h"
#include "screen/game_screen.h"

namespace brisquel::screen {

namespace {

constexpr platform::ColorRef kWhite = 0xFFFFFF;
constexpr platform::ColorRef kBlack = 0x000000;
constexpr int kTextTolerance = 25;
constexpr int kColumnStep = 1;

}  // namespace

// Both numbers are drawn white on black in the end-of-game box, above and left of its bar.

std::int32_t GameScreen::readTokensWon() {
    recog.attach(gameWindow, kDigitGlyphSet);
    const Rect box{originX - 181, originY - 147, originX - 108, originY - 124};
    return recog.parseNumber(
        recog.readText(box, kWhite, kBlack, kTextTolerance, kColumnStep, true));
}

std::int32_t GameScreen::readScore() {
    recog.attach(gameWindow, kDigitGlyphSet);
    const Rect box{originX - 186, originY - 171, originX - 107, originY - 149};
    return recog.parseNumber(
        recog.readText(box, kWhite, kBlack, kTextTolerance, kColumnStep, true));
}

}  // namespace brisquel::screen
