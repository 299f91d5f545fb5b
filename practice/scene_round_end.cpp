/*
 * Paints two full screens from scratch on each call, beginning with a gradient that covers the
 * previous frame. Scenery and large texts go straight onto the area's canvas, and the button is
 * then drawn on a canvas moved to the scene's origin. The pointer affects only the button colours,
 * and the score is the one value of the game that is shown.
 */
#include <cstdlib>
#include <string>

#include "practice/pixel_font.h"
#include "practice/scenes.h"

// The screens between the end of a round and the end-of-game box: the round-over banner
// (type 4) and the trophy (type 8).
namespace brisquel::practice {

namespace {

constexpr ColorRef kCrimson = rgb(172, 20, 42);
constexpr ColorRef kBandYellow = rgb(250, 208, 40);

// Height of the wave at a column: a gentle ripple whose period slowly shortens, so no stretch
// of the band repeats.
int wave(int x) {
    // The square term speeds up the phase: a ripple is about 24 columns long at the left and about
    // 15 near column 440. Columns from -20 on keep the phase within 0 to 23; further left the
    // remainder could turn negative.
    const int phase = (x + 20 + (x + 20) * (x + 20) / 1500) % 24;
    // Folds the phase into a height of -2 to 2: phase 0 gives 12 / 3 - 2 = 2, and phase 12 gives
    // -2.
    return std::abs(phase - 12) / 3 - 2;
}

void stars(Canvas& c, int salt) {
    for (int i = 0; i < 40; ++i) {
        // Multiplying before dividing keeps the spread: a grain of 128 lands half-way across,
        // while 128 / 256 alone would be 0. The 5 here and the 6 below ask for separate values for
        // x and y.
        const int x = grain(i, 5, static_cast<std::uint32_t>(salt)) * kAreaWidth / 256;
        const int y = grain(i, 6, static_cast<std::uint32_t>(salt)) * kAreaHeight / 256;
        c.pixel(x, y, rgb(200, 200, 240));
    }
}

void stripesButton(Canvas& b, const Rect& button, const Rect& stripes, bool hover) {
    panel(b, button, 6, rgb(210, 160, 40), hover ? rgb(160, 30, 50) : rgb(120, 14, 30));
    for (std::int32_t x = stripes.left; x <= stripes.right; ++x) {
        // Every second column is dark, counted from the left edge of the stripes.
        const bool dark = (x - stripes.left) % 2 == 1;
        const ColorRef normal = dark ? rgb(190, 150, 92) : rgb(232, 202, 144);
        const ColorRef lit = dark ? rgb(206, 96, 22) : rgb(252, 150, 44);
        b.fill({x, stripes.top, x, stripes.bottom}, hover ? lit : normal);
    }
}

void trophyCup(Canvas& c, int cx, int top) {
    const ColorRef gold = rgb(226, 168, 70);
    const ColorRef shade = rgb(176, 120, 50);
    // Each handle is a disc with a smaller one on top. The inner colour is a middle tone of
    // drawTrophy's gradient, so it passes for a hole and has to follow if that gradient changes.
    // The cup is drawn afterwards and hides the inner halves of the rings.
    c.disc(cx - 46, top + 36, 20, shade);
    c.disc(cx - 46, top + 36, 13, rgb(44, 22, 76));
    c.disc(cx + 46, top + 36, 20, shade);
    c.disc(cx + 46, top + 36, 13, rgb(44, 22, 76));
    c.polygon({{cx - 54, top},
               {cx + 55, top},
               {cx + 40, top + 70},
               {cx + 10, top + 90},
               {cx - 9, top + 90},
               {cx - 39, top + 70}},
              gold);
    c.polygon({{cx - 40, top + 10}, {cx - 26, top + 10}, {cx - 18, top + 66}, {cx - 28, top + 62}},
              rgb(246, 216, 140));
    c.fill({cx - 8, top + 90, cx + 8, top + 120}, shade);
    c.fill({cx - 40, top + 120, cx + 40, top + 134}, gold);
    c.fill({cx - 50, top + 134, cx + 50, top + 150}, rgb(120, 72, 36));
    // The two texts come last because the base and the cup would otherwise paint over them.
    drawTextCentred(c, cx, top + 139, "CHAMPION", {.scale = 1, .colour = rgb(250, 220, 150)});
    drawTextCentred(c, cx, top + 30, "1", {.scale = 4, .colour = shade});
}

}  // namespace

void drawRoundOver(Canvas& c, const GameView& v) {
    c.verticalGradient(kWholeArea, rgb(20, 20, 56), rgb(12, 12, 34));
    stars(c, 1);
    const Point o = originOf(Scene::RoundOver);
    // The banner stands on the origin's row and reaches 10 pixels to the left of it, so the wave
    // below starts at column -10.
    const Rect banner{o.x - 10, o.y - 170, o.x + 440, o.y};
    c.fill(banner, kCrimson);
    c.frame(inset(banner, 4), rgb(140, 10, 30), 2);
    for (std::int32_t x = banner.left; x <= banner.right; ++x) {
        // Each column of the band starts between 5 and 1 pixels above the origin's row, as the
        // wave says, and ends 10 below it. The band therefore hides the banner's straight lower
        // edge.
        c.fill({x, o.y - 3 + wave(x - o.x), x, o.y + 10}, kBandYellow);
        c.pixel(x, o.y + 10, rgb(200, 120, 20));
    }
    drawTextCentred(c, o.x + 215, o.y - 150, "ROUND COMPLETE!", {.scale = 4, .colour = kWhite});
    drawTextCentred(c, o.x + 215, o.y - 104, "NO PAIRS LEFT ON THE BOARD",
                    {.scale = 2, .colour = rgb(255, 210, 210)});
    drawTextCentred(c, o.x + 215, o.y - 62, "SCORE " + std::to_string(v.score),
                    {.scale = 3, .colour = rgb(250, 214, 96)});
    Canvas b = c.moved(o);
    // The button sits above the banner, whose top is at -170. The stripes are 9 columns by 14
    // rows, but hovering anywhere on the button lights them.
    stripesButton(b, kRoundOverButton, {212, -204, 220, -191}, hovered(v, kRoundOverButton));
    drawText(b, 230, -204, "NEXT", {.scale = 2, .colour = kWhite});
    drawTextCentred(c, 400, 560, "THE BOARD IS DONE - ON TO THE BONUS TILES",
                    {.scale = 1, .colour = rgb(170, 170, 220)});
}

void drawTrophy(Canvas& c, const GameView& v) {
    c.verticalGradient(kWholeArea, rgb(64, 30, 104), rgb(30, 14, 58));
    for (int i = 0; i < 12; ++i) {
        // Twelve rays fan out from (400, 250), even ones to the right and odd ones to the left.
        // The height moves by 70 each time: i = 0 ends at y -170 to -135 on the right, i = 1 at
        // -100 to -65 on the left, i = 6 at 250 to 285 on the right.
        const int dx = (i % 2 == 0) ? 400 : -400;
        const int dy = (i * 70) - 420;
        c.polygon({{400, 250}, {400 + dx, 250 + dy}, {400 + dx, 250 + dy + 35}}, rgb(80, 42, 124));
    }
    drawTextCentred(
        c, 400, 40, "WELL DONE!",
        {.scale = 6, .colour = rgb(250, 214, 96), .shadow = true, .shadowColour = rgb(30, 10, 50)});
    trophyCup(c, 400, 150);
    drawTextCentred(c, 400, 440, "YOU FINISHED THE BOARD", {.scale = 2, .colour = kWhite});

    const Point o = originOf(Scene::Trophy);
    const bool hover = hovered(v, kTrophyButton);
    Canvas b = c.moved(o);
    // Only the right edge is taken from kTrophyButton, which is also the area tested for hovering;
    // the other three sides are set here and need changing by hand if the button moves.
    panel(b, {6, -9, kTrophyButton.right, 11}, 4, rgb(14, 80, 36),
          hover ? rgb(60, 190, 100) : rgb(36, 150, 72));
    drawText(b, 26, -6, "FINISH", {.scale = 2, .colour = kWhite});
    const Rect bar = kTrophyBar;
    b.fill(bar, hover ? rgb(255, 238, 110) : rgb(250, 214, 30));
    b.fill({bar.left, bar.top, bar.left, bar.bottom},
           hover ? rgb(240, 200, 60) : rgb(214, 170, 20));
    const ColorRef edge = hover ? rgb(255, 160, 60) : rgb(238, 118, 20);
    // The 3-pixel edges are drawn after the left column, so they take over its top and bottom
    // ends.
    b.fill({bar.left, bar.top, bar.right, bar.top + 2}, edge);
    b.fill({bar.left, bar.bottom - 2, bar.right, bar.bottom}, edge);
}

}  // namespace brisquel::practice
