/*
 * Draws the end-of-game box over a fresh gradient: the panel with its labels, the score and
 * tokens, then the bar and the play-again button. The two numbers are painted from the glyph
 * table's shapes, whereas the other texts use the pixel font. Positions are relative to the
 * scene's origin, which lies inside the box, so much of it has negative coordinates.
 */
#include <string>

#include "imaging/glyph_table.h"
#include "practice/pixel_font.h"
#include "practice/scenes.h"

namespace brisquel::practice {

namespace {

constexpr ColorRef kBand = rgb(33, 33, 33);  // 0x212121, the play-again button

// The number in the digit shapes of the recognition table, `rows` high, one shape after the
// other (each shape carries its own blank column on both sides).
void digits(Canvas& c, Point at, int value, int rows) {
    int x = at.x;
    for (char ch : std::to_string(value)) {
        const GlyphShape* shape = glyphShapeFor(ch, rows);
        // A character without a shape of this height is left out and takes no width, so the next
        // one moves up into its place.
        if (shape == nullptr) continue;
        for (std::size_t r = 0; r < shape->rows.size(); ++r) {
            for (int col = 0; col < shape->width; ++col) {
                // Only the '#' pixels are painted; the rest show whatever ground is already there.
                if (shape->rows[r][static_cast<std::size_t>(col)] == '#') {
                    c.pixel(x + col, at.y + static_cast<int>(r), kWhite);
                }
            }
        }
        x += shape->width;
    }
}

// Later fills win where they overlap: the orange top and bottom lines run over the ends of the
// darker left column, and the middle stripe covers rows -1 to 1.
void bar(Canvas& b, bool hover) {
    const Rect r = kEndBar;
    b.fill(r, rgb(255, 215, 0));
    b.fill({r.left, r.top, r.left, r.bottom}, rgb(216, 166, 0));
    b.fill({r.left, -1, r.right, 1}, rgb(255, 120, 0));
    b.fill({r.left, r.top, r.right, r.top}, rgb(255, 150, 40));
    b.fill({r.left, r.bottom, r.right, r.bottom}, rgb(255, 150, 40));
    // On hover the bar's right edge lights up; the narrower bar picture still finds it.
    if (hover) b.fill({r.right, r.top, r.right, r.bottom}, rgb(255, 255, 200));
}

}  // namespace

void drawEndBox(Canvas& c, const GameView& v) {
    c.verticalGradient(kWholeArea, rgb(36, 46, 66), rgb(20, 26, 40));
    const Point o = originOf(Scene::EndBox);
    Canvas b = c.moved(o);
    panel(b, {-300, -235, 170, 55}, 10, rgb(214, 170, 60), rgb(28, 38, 86));
    drawTextCentred(b, -65, -220, "GAME OVER", {.scale = 4, .colour = rgb(250, 214, 96)});
    drawText(b, -290, -166, "SCORE", {.scale = 2, .colour = kWhite});
    drawText(b, -290, -138, "TOKENS", {.scale = 2, .colour = kWhite});
    // The black ground has to come before the digits, which paint no background of their own.
    b.fill(kNumberField, rgb(0, 0, 0));
    digits(b, kScoreAt, v.score, kScoreDigitRows);
    digits(b, kTokensAt, v.tokens, kTokenDigitRows);
    drawText(b, -80, -166, "POINTS", {.scale = 1, .colour = rgb(170, 180, 220)});
    drawText(b, -80, -138, "WON", {.scale = 1, .colour = rgb(170, 180, 220)});
    drawText(b, -290, -90, "THANKS FOR PLAYING!", {.scale = 2, .colour = rgb(200, 210, 250)});
    drawText(b, -290, -60, "GAMES PLAYED " + std::to_string(v.gamesPlayed),
             {.scale = 1, .colour = rgb(170, 180, 220)});

    // One test against the button drives both looks, so the bar lights up when the pointer is on
    // the button. The button's own ground stays kBand, and only its label changes colour.
    const bool hover = hovered(v, kPlayAgainButton);
    bar(b, hover);
    b.roundRect(kPlayAgainButton, 4, kBand);
    drawText(b, 36, -6, "PLAY AGAIN", {.scale = 2, .colour = hover ? rgb(255, 220, 90) : kWhite});
    b.disc(25, 20, 6, rgb(255, 150, 0));
    b.disc(25, 20, 3, rgb(255, 196, 90));
}

}  // namespace brisquel::practice
