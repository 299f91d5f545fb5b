#pragma once

#include "platform/bitmap.h"
#include "practice/game_view.h"

namespace brisquel::practice {

// Draws the whole game area of the view; `out` is made kAreaWidth x kAreaHeight.
void renderView(const GameView& view, platform::Bitmap& out);

}  // namespace brisquel::practice
