/*
 * Draws the main board in two stages. A background picture that is made once is copied in first
 * and wipes the previous frame; the texts, the cards and the two buttons then go on top from the
 * current view. Headings use area coordinates, while cells and buttons use a canvas moved to the
 * scene's origin. A button is drawn only while its flag in the view is set.
 */
#include <string>

#include "practice/main_cards.h"
#include "practice/pixel_font.h"
#include "practice/scenes.h"

namespace brisquel::practice {

namespace {

constexpr ColorRef kCream = rgb(250, 240, 210);
constexpr ColorRef kDarkRed = rgb(150, 20, 30);

// The grey-brown frame around the field, with a fixed grain.
void frame(Canvas& c, const Rect& r) {
    c.roundRect(r, 10, rgb(70, 58, 46));
    const Rect inner = inset(r, 2);
    for (std::int32_t y = inner.top; y <= inner.bottom; ++y) {
        for (std::int32_t x = inner.left; x <= inner.right; ++x) {
            // Only pixels in the plain frame colour get the grain, which leaves alone the corners
            // that the rounded shape did not cover.
            if (c.at(x, y) != rgb(70, 58, 46)) continue;
            // A non-negative grain value becomes a shift of -12 to 12, so red runs from 106 to 130
            // and no channel leaves the byte range.
            const int d = grain(x, y, 3) % 25 - 12;
            c.pixel(x, y,
                    rgb(static_cast<std::uint8_t>(118 + d), static_cast<std::uint8_t>(102 + d),
                        static_cast<std::uint8_t>(86 + d)));
        }
    }
}

void upperButton(Canvas& b, bool hover) {
    const Rect r = kUpperButton;
    b.roundRect(r, 5, rgb(90, 20, 24));
    b.roundRect(inset(r, 1), 4, kCream);
    // This strip is the only part that changes on hover.
    b.fill({r.left + 2, r.top + 2, r.right - 2, r.top + 8}, hover ? rgb(204, 44, 54) : kDarkRed);
    b.fill({358, -5, 359, -4}, rgb(236, 190, 60));
    b.fill({410, -5, 411, -4}, rgb(236, 190, 60));
    drawText(b, 356, 6, "ROUND", {.scale = 1, .colour = kDarkRed});
    drawText(b, 360, 18, "OVER", {.scale = 2, .colour = kDarkRed});
}

void lowerButton(Canvas& b, bool hover) {
    const Rect r = kLowerButton;
    // Fills the button's rectangle, shrunk by `in` on each side, with the top left corner cut off
    // over `cut` pixels. A Rect includes its right and bottom lines, hence the + 1 on those two
    // sides of the polygon.
    const auto cutCorner = [&r](int in, int cut, ColorRef colour, Canvas& c) {
        c.polygon({{r.left + in + cut, r.top + in},
                   {r.right + 1 - in, r.top + in},
                   {r.right + 1 - in, r.bottom + 1 - in},
                   {r.left + in, r.bottom + 1 - in},
                   {r.left + in, r.top + in + cut}},
                  colour);
    };
    // The three shapes go from large to small, each covering the middle of the one before: what
    // stays visible is a 1-pixel outline, then a 2-pixel light rim, then the body.
    cutCorner(0, 7, rgb(150, 100, 20), b);
    cutCorner(1, 7, hover ? rgb(255, 246, 200) : rgb(255, 234, 150), b);
    cutCorner(3, 7, hover ? rgb(252, 222, 120) : rgb(240, 190, 50), b);
    // These two strips replace the light rim at the bottom and on the right, inside the outline,
    // so the button looks raised.
    b.fill({r.left + 3, r.bottom - 2, r.right - 1, r.bottom - 1}, rgb(190, 136, 30));
    b.fill({r.right - 2, r.top + 3, r.right - 1, r.bottom - 1}, rgb(190, 136, 30));
    drawTextCentred(b, (r.left + r.right) / 2, r.top + 8, "LETTER BONUS!",
                    {.scale = 1, .colour = rgb(110, 60, 10)});
    drawTextCentred(b, (r.left + r.right) / 2, r.top + 22, "PLAY NOW",
                    {.scale = 2, .colour = rgb(110, 60, 10)});
}

// What never changes on this screen: the background, the frame and the field. Drawn once.
const Bitmap& boardLayer() {
    // The static is filled on the first call and reused afterwards, so nothing that depends on the
    // view may be painted in here.
    static const Bitmap layer = backgroundLayer(rgb(18, 64, 70), rgb(10, 40, 46), [](Canvas& c) {
        Canvas board = c.moved(originOf(Scene::MainBoard));
        frame(board, kBoardFrame);
        board.roundRect(kBoardField, 7, rgb(236, 142, 166));
        board.roundRect(inset(kBoardField, 2), 5, rgb(236, 222, 190));
    });
    return layer;
}

}  // namespace

void drawMainBoard(Canvas& c, const GameView& v) {
    c.blit(boardLayer(), 0, 0);
    const Point o = originOf(Scene::MainBoard);
    drawText(c, 138, 40, "MATCH THE PAIRS",
             {.scale = 3, .colour = kCream, .shadow = true, .shadowColour = rgb(6, 26, 30)});
    const std::string score = "SCORE " + std::to_string(v.score);
    const std::string pairs =
        "PAIRS " + std::to_string(v.pairsFound) + "/" + std::to_string(v.pairsTotal);
    // Both counters are right-aligned at 667: a text 120 wide starts at 547, and more digits make
    // it grow to the left.
    drawText(c, 667 - textWidth(score, 2), 38, score, {.scale = 2, .colour = rgb(250, 214, 96)});
    drawText(c, 667 - textWidth(pairs, 2), 66, pairs, {.scale = 2, .colour = rgb(190, 226, 226)});
    drawText(c, 138, 84, "TURN TWO CARDS - WILDCARDS MATCH ANY CARD BUT THE STRIPED ONE",
             {.scale = 1, .colour = rgb(160, 200, 200)});

    Canvas b = c.moved(o);
    for (int i = 0; i < kMainCells; ++i) {
        // Two moves add up here: the origin of the board, then the cell's offset within it, so
        // drawMainCell can draw from its own zero point.
        Canvas cell = b.moved(mainCellOffset(i));
        drawMainCell(cell, v.board.cells[static_cast<std::size_t>(i)]);
    }
    if (v.board.upperButton) upperButton(b, hovered(v, kUpperButton));
    if (v.board.lowerButton) lowerButton(b, hovered(v, kLowerButton));
}

}  // namespace brisquel::practice
