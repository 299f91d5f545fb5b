#pragma once

#include <string>

#include "platform/bitmap.h"

namespace brisquel::testing {

// Draws `text` in the glyph table's shapes of `height` rows, with the left blank column of the
// first shape at (x, y) and `gap` (1 or 2) blank columns between the ink of neighbours. A '?'
// draws a checker pattern that is no digit. Returns the column after the last shape's right
// blank column.
int drawGlyphs(platform::Bitmap& target, int x, int y, const std::string& text, int height, int gap,
               platform::ColorRef ink);

}  // namespace brisquel::testing
