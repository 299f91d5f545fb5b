/*
 * Paints three screens that share one scheme: a gradient over everything, then decoration and
 * text, then a button placed from the screen's origin. Each button rectangle is kept relative to
 * that origin; hovered() takes it as it is, while drawing needs it shifted by the origin. The
 * pointer changes only button colours, and the summary alone also prints figures from the game
 * view. The helpers draw the gem, the rules with sample cards, and the heap of coins.
 */
#include <string>

#include "practice/main_cards.h"
#include "practice/pixel_font.h"
#include "practice/playing_cards.h"
#include "practice/scenes.h"

// The first look of screen type 1 (the welcome with the glossy gem) and the two screens after a
// round: the gold tiles (second look of type 1) and the bonus summary (type 2).
namespace brisquel::practice {

namespace {

// Facet colours of the gem; any two of them differ by more than 70 in some component, so the
// gem's fragments are found at one place only. Cyan is far from every colour of the cards, and
// each fragment is rich in it, so no card passes for one.
constexpr ColorRef kGemLight = rgb(215, 250, 255);
constexpr ColorRef kGemCyan = rgb(0, 205, 235);
constexpr ColorRef kGemDark = rgb(0, 95, 150);
// The closest pair is this edge colour and kGemDark: they differ by 61 in green and 72 in blue, so
// there is almost no room to bring them nearer to each other.
constexpr ColorRef kGemEdge = rgb(0, 34, 78);

// All corners are offsets from g, so the whole gem moves with that one point. The facets run from
// y - 40 to the tip at y + 72, and those that share an edge have different colours.
void gem(Canvas& c, Point g) {
    const auto at = [g](int x, int y) { return Point{g.x + x, g.y + y}; };
    const Point t0 = at(-40, -40), t1 = at(-14, -40), t2 = at(14, -40), t3 = at(40, -40);
    const Point i0 = at(-22, -22), i1 = at(22, -22);
    const Point g0 = at(-62, -10), g1 = at(-30, -10), g2 = at(0, -10), g3 = at(30, -10),
                g4 = at(62, -10);
    const Point b = at(0, 72);
    // Drawn first and a little larger than the facets, so that a dark rim stays visible around
    // them.
    c.polygon({at(-42, -42), at(42, -42), at(65, -10), at(0, 76), at(-65, -10)}, kGemEdge);
    c.polygon({t0, t1, i0}, kGemLight);
    c.polygon({t1, t2, i1, i0}, kGemCyan);
    c.polygon({t2, t3, i1}, kGemLight);
    c.polygon({t0, i0, g1, g0}, kGemCyan);
    c.polygon({i0, g1, g2}, kGemDark);
    c.polygon({i0, i1, g2}, kGemLight);
    c.polygon({i1, g2, g3}, kGemCyan);
    c.polygon({t3, g4, g3, i1}, kGemDark);
    c.polygon({g0, g1, b}, kGemDark);
    c.polygon({g1, g2, b}, kGemCyan);
    c.polygon({g2, g3, b}, kGemLight);
    c.polygon({g3, g4, b}, kGemCyan);
    // The girdle: uneven cyan and dark ticks between two dark lines across the widest part.
    c.fill({g.x - 60, g.y - 15, g.x + 60, g.y - 15}, kGemEdge);
    // Rectangles include their right and bottom edges, so equal top and bottom values give a line
    // one pixel high.
    c.fill({g.x - 60, g.y - 9, g.x + 60, g.y - 9}, kGemEdge);
    // The ticks fill the five rows between the dark lines, from y - 14 to y - 10. Their pattern
    // depends on the offset from the centre and not on g.x, so it stays the same wherever the gem
    // is placed. They have to follow the facets, which would otherwise paint over them.
    for (int x = -60; x <= 60; ++x) {
        const ColorRef tick = grain(x, 0, 5) < 128 ? kGemCyan : kGemDark;
        c.fill({g.x + x, g.y - 14, g.x + x, g.y - 10}, tick);
    }
    c.polygon({at(-8, -37), at(4, -37), at(-14, -27)}, kWhite);
    // The three white crosses lie outside the gem's outline and so leave its facets untouched.
    for (Point s : {at(48, -52), at(-56, 30), at(40, 44)}) {
        c.fill({s.x - 4, s.y, s.x + 4, s.y}, kWhite);
        c.fill({s.x, s.y - 4, s.x, s.y + 4}, kWhite);
    }
}

void rulesPanel(Canvas& c) {
    panel(c, {40, 210, 520, 520}, 10, rgb(96, 112, 214), rgb(30, 38, 102));
    const TextLook text{.scale = 2, .colour = rgb(236, 236, 255)};
    const TextLook head{.scale = 2, .colour = kGoldText};
    drawText(c, 64, 232, "HOW TO PLAY", head);
    drawText(c, 64, 266, "TURN TWO CARDS TO FIND A PAIR", text);
    drawText(c, 64, 294, "WILDCARDS MATCH ANY CARD", text);
    drawText(c, 64, 322, "BUT NEVER THE STRIPED ONE", text);
    drawText(c, 64, 362, "MATCH THE TWO STRIPED CARDS", text);
    drawText(c, 64, 390, "FOR THE LETTER BONUS:", text);
    drawText(c, 64, 418, "TURN THE HEARTS, ACE TO QUEEN", text);
    drawText(c, 64, 458, "EVERY 20 POINTS WIN A TOKEN", head);
    const int faces[] = {kWildStar, kWildPeak, kWildFrost, kSpecial};
    for (int i = 0; i < 4; ++i) {
        // Two columns and two rows to the right of the panel, which ends at x = 520: the cards'
        // left edges fall at 560 and 612. Only the horizontal shift takes off the card rectangle's
        // own offset; the vertical one is used as it stands.
        Canvas card = c.moved({560 + (i % 2) * 52 - kCardRect.left, 250 + (i / 2) * 62});
        drawMainFace(card, faces[i]);
    }
    Canvas heart = c.moved({585, 390});
    drawPlayingCard(heart, {{Suit::Hearts, 12}, true});
}

// A heap of round coins: round, so no part of it passes for a gold tile.
void coins(Canvas& c, int cx, int top) {
    const int rows[] = {1, 2, 3, 4};
    for (int r = 0; r < 4; ++r) {
        for (int i = 0; i < rows[r]; ++i) {
            // Centres each row on cx with 26 pixels between coins: a row of two lies at -13 and
            // +13, a row of four at -39, -13, 13 and 39. Rows are only 14 apart, so each lower
            // row, painted later, overlaps the one above.
            const int x = cx + (2 * i - rows[r] + 1) * 13;
            const int y = top + r * 14;
            c.disc(x, y, 12, rgb(150, 100, 24));
            c.disc(x, y, 10, rgb(236, 190, 76));
            c.disc(x - 2, y - 2, 4, rgb(255, 230, 150));
        }
    }
}

}  // namespace

void drawWelcome(Canvas& c, const GameView& v) {
    c.verticalGradient(kWholeArea, rgb(44, 30, 96), rgb(24, 58, 112));
    const Point o = originOf(Scene::Welcome);
    gem(c, {o.x + 20, o.y + 20});
    drawText(c, 40, 40, "WELCOME!",
             {.scale = 6, .colour = kGoldText, .shadow = true, .shadowColour = rgb(20, 10, 40)});
    drawText(c, 44, 104, "TO THE PRACTICE TABLE", {.scale = 2, .colour = kWhite});
    drawText(c, 44, 140, "A GAME OF PAIRS, WILDCARDS AND HEARTS",
             {.scale = 1, .colour = rgb(190, 200, 250)});
    rulesPanel(c);

    // Tested with the unshifted rectangle; passing the shifted one below would count the origin
    // twice.
    const bool hover = hovered(v, kWelcomeButton);
    const Rect button = offset(kWelcomeButton, o);
    panel(c, button, 8, rgb(10, 60, 30), hover ? rgb(50, 170, 90) : rgb(28, 132, 64));
    const Point square{o.x + kWelcomeSquare.x, o.y + kWelcomeSquare.y};
    // The gold square changes with the hover too, so it looks different in a hovered frame and a
    // resting one.
    goldSquare(c, square, hover ? kButtonGoldHover : kButtonGold);
    drawText(c, square.x + 20, square.y - 8, "START", {.scale = 3, .colour = kWhite});
    drawText(c, square.x + 22, square.y + 20, "LET'S PLAY",
             {.scale = 1, .colour = rgb(214, 250, 220)});
}

void drawTiles(Canvas& c, const GameView& v) {
    c.verticalGradient(kWholeArea, rgb(22, 96, 54), rgb(12, 56, 32));
    const Point o = originOf(Scene::Tiles);
    drawTextCentred(
        c, 400, 60, "BONUS TILES",
        {.scale = 5, .colour = kGoldText, .shadow = true, .shadowColour = rgb(8, 40, 20)});
    // The number of tiles is fixed in this text, while the tiles themselves come from
    // kTileCentres; the two have to be changed together.
    drawTextCentred(c, 400, 130, "YOU EARNED FOUR GOLD TILES THIS ROUND",
                    {.scale = 2, .colour = rgb(224, 250, 230)});
    panel(c, {o.x - 40, o.y - 36, o.x + 300, o.y + 62}, 8, rgb(60, 34, 14), rgb(98, 60, 30));
    const bool hover = hovered(v, kTilesButton);
    panel(c, offset(kTilesButton, o), 6, rgb(52, 28, 10),
          hover ? rgb(156, 98, 48) : rgb(122, 72, 34));
    // Drawn after the button's panel, which would cover any tile lying on it. The tiles keep the
    // same gold whether or not the button is hovered.
    for (Point t : kTileCentres) goldSquare(c, {o.x + t.x, o.y + t.y}, kTileGold);
    drawText(c, o.x + 14, o.y - 8, "COLLECT", {.scale = 2, .colour = rgb(255, 240, 200)});
    const TextLook caption{.scale = 1, .colour = rgb(250, 230, 180)};
    // Taking off the text's width makes both captions end at o.x + 241, however long they are.
    drawText(c, o.x + 241 - textWidth("LETTERS", 1), o.y - 3, "LETTERS", caption);
    drawText(c, o.x + 241 - textWidth("STRIPES", 1), o.y + 26, "STRIPES", caption);
    coins(c, 400, 470);
    drawTextCentred(c, 400, 540, "ONE FOR EACH STEP OF THE ROUND",
                    {.scale = 1, .colour = rgb(190, 230, 200)});
    drawTextCentred(c, 400, 600, "CLICK COLLECT TO GO ON",
                    {.scale = 2, .colour = rgb(150, 210, 170)});
}

void drawSummary(Canvas& c, const GameView& v) {
    c.verticalGradient(kWholeArea, rgb(16, 26, 72), rgb(10, 16, 48));
    const Point o = originOf(Scene::Summary);
    c.roundRect({o.x - 14, o.y - 14, o.x + 596, o.y + 250}, 12, rgb(40, 92, 204));
    // Lies 10 pixels inside the blue shape on all four sides, which leaves a frame of that width.
    // Its middle is o.x + 291, where the heading is centred.
    c.roundRect({o.x - 4, o.y - 4, o.x + 586, o.y + 240}, 8, rgb(250, 250, 250));
    const ColorRef ink = rgb(30, 50, 120);
    drawTextCentred(c, o.x + 291, o.y + 12, "BONUS SUMMARY", {.scale = 4, .colour = ink});
    const TextLook row{.scale = 2, .colour = ink};
    const auto line = [&](int y, const char* label, const std::string& value) {
        drawText(c, o.x + 60, o.y + y, label, row);
        // Values are aligned to end at o.x + 520. The scale given to textWidth has to equal
        // row.scale, or longer values would drift out of line.
        drawText(c, o.x + 520 - textWidth(value, 2), o.y + y, value, row);
    };
    line(56, "PAIRS MATCHED", std::to_string(v.pairsFound) + "/" + std::to_string(v.pairsTotal));
    // The total of twelve is written out here, whereas the total of pairs comes from the view.
    line(80, "HEARTS FOUND", std::to_string(v.heartsFound) + "/12");
    line(104, "STRIPED PAIR", v.specialMatched ? "YES" : "NO");
    line(128, "SCORE", std::to_string(v.score));

    const Point d{o.x + kSummarySquare.x, o.y + kSummarySquare.y};
    const bool hover = hovered(v, kSummaryButton);
    panel(c, offset(kSummaryButton, o), 8, rgb(130, 56, 10),
          hover ? rgb(226, 124, 40) : rgb(196, 96, 28));
    const Rect square = centredOn(d, 33, 28);
    // The square is built from plain fills in fixed colours; hovering changes only the panel
    // behind it.
    c.fill(square, rgb(240, 118, 20));
    c.fill(inset(square, 3), rgb(244, 204, 64));
    // A light strip two pixels high along the upper edge of the yellow inside.
    c.fill({square.left + 3, square.top + 3, square.right - 3, square.top + 4}, rgb(255, 236, 150));
    drawText(c, d.x + 28, d.y - 7, "NEXT", {.scale = 2, .colour = kWhite});
    drawText(c, d.x + 80, d.y - 7, ">", {.scale = 2, .colour = kWhite});
    drawTextCentred(c, 400, 620, "WELL PLAYED!", {.scale = 3, .colour = rgb(120, 150, 230)});
}

}  // namespace brisquel::practice
