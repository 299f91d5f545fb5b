#pragma once

#include "practice/canvas.h"
#include "practice/game_view.h"

// The playing cards of the letter bonus, 36 x 51, drawn with their top-left corner at (0, 0) of
// the canvas.
namespace brisquel::practice {

inline constexpr int kPlayingCardWidth = 36;
inline constexpr int kPlayingCardHeight = 51;

void drawPlayingCard(Canvas& card, const LetterCell& cell);

}  // namespace brisquel::practice
