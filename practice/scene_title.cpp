/*
 * Paints the title screen from back to front: the gradient covers the whole area first, and the
 * dots, texts, cards and button then go over it. Helpers that draw a group work on a moved canvas,
 * so their coordinates are relative to that group's own corner or origin. Of the game view only
 * the pointer matters here, and it changes a single colour in the play button.
 */
#include "practice/main_cards.h"
#include "practice/pixel_font.h"
#include "practice/playing_cards.h"
#include "practice/scenes.h"

namespace brisquel::practice {

namespace {

constexpr ColorRef kNight = rgb(8, 26, 84);

void sparkles(Canvas& c) {
    for (int i = 0; i < 70; ++i) {
        // Multiplying before dividing by 256 spreads grain values of 0 to 255 over the full width;
        // y is spread over the top 420 rows in the same way.
        const int x = grain(i, 1, 7) * kAreaWidth / 256;
        const int y = grain(i, 2, 7) * 420 / 256;
        const ColorRef dot = mix(rgb(120, 110, 190), kWhite, grain(i, 3, 7), 255);
        c.pixel(x, y, dot);
        // Every fifth dot, 14 of the 70, grows into a small plus of five pixels.
        if (i % 5 == 0) {
            c.pixel(x - 1, y, dot);
            c.pixel(x + 1, y, dot);
            c.pixel(x, y - 1, dot);
            c.pixel(x, y + 1, dot);
        }
    }
}

void fanOfCards(Canvas& c) {
    // Five main-board cards and one letter card, spread under the title.
    const int faces[] = {kWildStar, 3, kSpecial, 16, kWildPeak};
    for (int i = 0; i < 5; ++i) {
        const int left = 250 + i * 52;
        const int top = 246 + (i == 2 ? -10 : (i == 1 || i == 3) ? -4 : 0);
        // The shift takes off the card rectangle's own corner, so the visible card starts exactly
        // at left, top. For i = 1 that is 302, 242; the middle card stands highest, at 354, 236.
        Canvas card = c.moved({left - kCardRect.left, top - kCardRect.top});
        drawMainFace(card, faces[i]);
    }
    Canvas heart = c.moved({520, 232});
    drawPlayingCard(heart, {{Suit::Hearts, 1}, true});
}

void playButton(Canvas& c, const GameView& v) {
    Canvas b = c.moved(originOf(Scene::Title));
    b.roundRect(kPlayButton, 15, kNight);
    // Radius 13 is the outer 15 less the inset of 2, which keeps the dark border even around the
    // corners.
    b.roundRect(inset(kPlayButton, 2), 13, rgb(22, 62, 164));
    const ColorRef label = hovered(v, kPlayButton) ? rgb(72, 140, 240) : rgb(34, 96, 206);
    b.roundRect({12, -11, 106, 12}, 6, label);
    drawText(b, 14, -7, "PLAY", {.scale = 2, .colour = kWhite});
    drawText(b, 66, -7, ">", {.scale = 2, .colour = kWhite});
    // The blue oval at the left end that marks this screen; hovering never changes it.
    b.ellipse({-5, -10, 4, 9}, kNight);
    b.ellipse({-4, -9, 3, 8}, rgb(70, 160, 255));
    b.fill({-2, -6, -1, -3}, rgb(220, 240, 255));
}

}  // namespace

void drawTitle(Canvas& c, const GameView& v) {
    c.verticalGradient(kWholeArea, rgb(18, 22, 68), rgb(88, 36, 118));
    sparkles(c);
    drawTextCentred(
        c, 400, 64, "BRISQUEL",
        {.scale = 8, .colour = kGoldText, .shadow = true, .shadowColour = rgb(90, 30, 20)});
    drawTextCentred(c, 400, 150, "PRACTICE TABLE",
                    {.scale = 3, .colour = kWhite, .shadow = true, .shadowColour = kNight});
    c.fill({220, 192, 580, 194}, rgb(250, 204, 64));
    fanOfCards(c);
    drawTextCentred(
        c, 400, 360, "CAN YOU CLEAR THE BOARD?",
        {.scale = 2, .colour = rgb(236, 224, 255), .shadow = true, .shadowColour = kNight});
    for (int i = 0; i < 5; ++i) {
        Canvas heart = c.moved({312 + i * 36, 392});
        const int x = 0, y = 0;
        // The two discs touch at x + 10, and the triangle below closes them to a point at y + 18;
        // one shared colour hides the joins.
        heart.disc(x + 5, y + 5, 5, rgb(226, 40, 70));
        heart.disc(x + 15, y + 5, 5, rgb(226, 40, 70));
        heart.polygon({{x, y + 7}, {x + 21, y + 7}, {x + 10, y + 18}}, rgb(226, 40, 70));
    }
    playButton(c, v);
    drawTextCentred(c, 400, 540, "MATCH THE PAIRS - FIND THE HEARTS - WIN TOKENS",
                    {.scale = 1, .colour = rgb(214, 206, 250)});
    drawTextCentred(c, 400, 660, "A CARD GAME TO PRACTISE ON",
                    {.scale = 1, .colour = rgb(150, 140, 200)});
}

}  // namespace brisquel::practice
