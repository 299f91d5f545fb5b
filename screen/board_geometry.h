#pragma once

#include "platform/geometry.h"

namespace brisquel::screen {

// Where the cells of the two boards lie, from the game-area origin (window coordinates,
// rectangles inclusive). Main-board cell `index` is row * 10 + column, letter-board cell
// row * 8 + column.
struct MainCellRects {
    platform::Rect face;    // fingerprinted; its centre is the cell's position
    platform::Rect symbol;  // searched for the back, the wildcards and the special face
    platform::Rect edge;    // the highlight colour and the edge mark
};

constexpr MainCellRects mainCellRects(platform::Point origin, int index) {
    const int x = origin.x + 50 * (index % 10);
    const int y = origin.y + 60 * (index / 10);
    return {{x + 12, y + 4, x + 28, y + 15},
            {x + 7, y - 1, x + 33, y + 25},
            {x + 39, y + 3, x + 45, y + 28}};
}

constexpr platform::Rect letterCellRect(platform::Point origin, int index) {
    const int x = origin.x + 55 * (index % 8);
    const int y = origin.y + 68 * (index / 8);
    return {x + 25, y + 17, x + 60, y + 67};
}

// Where a click on the card at `card` (a cell's position) may land: the mouse picks a point of
// this rectangle, right and bottom exclusive.
constexpr platform::Rect cardClickRect(platform::Point card) {
    return {card.x - 3, card.y - 3, card.x + 3, card.y + 3};
}

// The centre of an inclusive rectangle, rounding toward its bottom-right.
constexpr platform::Point centreOf(const platform::Rect& r) {
    return {r.left + (r.right - r.left + 1) / 2, r.top + (r.bottom - r.top + 1) / 2};
}

}  // namespace brisquel::screen
