/*
 * Draws the letter bonus: a background picture made once, the headings, the time bar, the cards
 * and the holly. The phase in the view decides what the bar line shows and whether the back button
 * appears. Cards, holly and button are drawn on a canvas moved to the scene's origin, while the
 * texts and the time bar add the origin themselves.
 */
#include <string>

#include "practice/pixel_font.h"
#include "practice/playing_cards.h"
#include "practice/scenes.h"

namespace brisquel::practice {

namespace {

// Holly on the board's corner: the picture that marks this screen.
void holly(Canvas& b) {
    b.fill({-8, 3, 8, 5}, rgb(250, 250, 250));
    b.polygon({{-9, -2}, {-5, -7}, {0, -6}, {-1, -1}, {-6, 1}}, rgb(36, 140, 52));
    b.polygon({{0, -6}, {5, -9}, {9, -4}, {6, 0}, {1, -1}}, rgb(18, 92, 36));
    b.line({-7, -1}, {-1, -5}, rgb(18, 92, 36));
    b.line({2, -2}, {7, -6}, rgb(36, 140, 52));
    b.disc(-2, 1, 2, rgb(220, 28, 40));
    b.disc(2, 1, 2, rgb(196, 18, 30));
    b.pixel(-3, 0, rgb(255, 180, 180));
}

// Expects the unmoved canvas, since it adds `o` to its positions; a moved one would shift the bar
// twice.
void timeBar(Canvas& c, const GameView& v, Point o) {
    const LetterView& l = v.letters;
    const Rect bar{o.x + 100, o.y - 34, o.x + 440, o.y - 24};
    const TextLook label{.scale = 2, .colour = rgb(250, 214, 96)};
    // Once the bonus is done, the result takes the place of both label and bar.
    if (l.phase == BonusPhase::Done) {
        const std::string done = "BONUS OVER - " + std::to_string(l.found) + " HEARTS";
        drawTextCentred(c, o.x + 235, o.y - 36, done, label);
        return;
    }
    drawText(c, o.x + 10, o.y - 36, l.phase == BonusPhase::Memorise ? "LOOK" : "TIME", label);
    c.fill(bar, rgb(40, 8, 24));
    c.frame(bar, rgb(200, 160, 90));
    // The bar is right - left + 1 pixels wide, and a 2-pixel margin on both sides leaves right -
    // left - 3, here 337.
    const std::int64_t inner = bar.right - bar.left - 3;
    // The 64-bit product is formed before the division, so the fraction is not lost: 20000 of
    // 40000 ms gives 337 * 20000 / 40000 = 168 columns. A total of 0 is replaced by 1 to avoid
    // dividing by zero.
    const std::int64_t filled = inner * l.msLeft / (l.msTotal == 0 ? 1 : l.msTotal);
    // Rounding down can give 0 shortly before the end, with a total of 40000 ms from 118 ms on.
    // The rectangle would then end left of its start, so it is skipped.
    if (filled > 0) {
        const ColorRef fill =
            l.phase == BonusPhase::Memorise ? rgb(110, 200, 250) : rgb(120, 220, 110);
        c.fill({bar.left + 2, bar.top + 2, bar.left + 1 + static_cast<std::int32_t>(filled),
                bar.bottom - 2},
               fill);
    }
}

void backButton(Canvas& b, bool hover) {
    panel(b, kLetterButton, 6, rgb(70, 36, 12), hover ? rgb(150, 90, 40) : rgb(116, 66, 28));
    const Rect s = kLetterStripes;
    for (std::int32_t y = s.top; y <= s.bottom; ++y) {
        // Counting from the stripes' own top makes rows 2, 5, 8 and so on dark, wherever the
        // button is placed.
        const bool dark = (y - s.top) % 3 == 2;
        const ColorRef normal = dark ? rgb(196, 156, 96) : rgb(232, 202, 144);
        const ColorRef lit = dark ? rgb(206, 96, 22) : rgb(252, 150, 44);
        b.fill({s.left, y, s.right, y}, hover ? lit : normal);
    }
    drawText(b, 236, 301, "BACK", {.scale = 2, .colour = kWhite});
}

// What never changes on this screen: the background and the felt. Drawn once.
const Bitmap& lettersLayer() {
    // Painted on the first call only; the loop over each pixel of the felt is not repeated for
    // later frames.
    static const Bitmap layer = backgroundLayer(rgb(92, 20, 52), rgb(46, 10, 38), [](Canvas& c) {
        Canvas b = c.moved(originOf(Scene::LetterBonus));
        const Rect field = kLetterField;
        b.roundRect({field.left - 6, field.top - 6, field.right + 6, field.bottom + 6}, 8,
                    rgb(120, 70, 30));
        b.fill(field, rgb(24, 104, 56));
        for (std::int32_t y = field.top; y <= field.bottom; ++y) {
            for (std::int32_t x = field.left; x <= field.right; ++x) {
                if (grain(x, y, 11) < 40) b.pixel(x, y, rgb(30, 112, 62));
            }
        }
    });
    return layer;
}

}  // namespace

void drawLetterBonus(Canvas& c, const GameView& v) {
    c.blit(lettersLayer(), 0, 0);
    const Point o = originOf(Scene::LetterBonus);
    drawTextCentred(
        c, 400, 36, "LETTER BONUS",
        {.scale = 4, .colour = rgb(250, 206, 70), .shadow = true, .shadowColour = rgb(40, 4, 20)});
    drawTextCentred(c, 400, 84, "TURN THE HEARTS FROM ACE TO QUEEN",
                    {.scale = 2, .colour = kWhite});
    timeBar(c, v, o);

    Canvas b = c.moved(o);
    for (int i = 0; i < kLetterCells; ++i) {
        const Point cell = letterCellOffset(i);
        // The card's place within its cell is added to the cell's offset, so drawPlayingCard can
        // start at its own zero point.
        Canvas card = b.moved({cell.x + kLetterCard.left, cell.y + kLetterCard.top});
        drawPlayingCard(card, v.letters.cells[static_cast<std::size_t>(i)]);
    }
    // Comes after the cards, so none of them can cover this picture.
    holly(b);
    // Ace to queen makes twelve hearts, hence the fixed 12.
    const std::string found = "HEARTS " + std::to_string(v.letters.found) + "/12";
    drawText(c, o.x + 300, o.y + 300, found, {.scale = 2, .colour = rgb(250, 200, 210)});
    if (v.letters.phase == BonusPhase::Done) backButton(b, hovered(v, kLetterButton));
}

}  // namespace brisquel::practice
