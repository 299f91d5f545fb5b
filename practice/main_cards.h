#pragma once

#include "practice/canvas.h"
#include "practice/game_view.h"

// The cards of the main board, drawn in a canvas whose origin is the cell's offset from the
// board origin (so kCardRect and the other cell rectangles apply as they are).
namespace brisquel::practice {

void drawMainCell(Canvas& cell, const MainCell& state);
// The picture of a face on a card at the card's place in the canvas, without slot or marks; a
// card of a mismatched pair has a red outline.
void drawMainFace(Canvas& cell, int face, bool marked = false);
void drawMainBack(Canvas& cell);

}  // namespace brisquel::practice
