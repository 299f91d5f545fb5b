#pragma once

#include <string_view>

#include "practice/canvas.h"

// The practice game's own pixel font: capitals, digits and a little punctuation, 7 rows high,
// drawn at a whole-number scale with no smoothing.
namespace brisquel::practice {

inline constexpr int kFontRows = 7;

struct TextLook {
    int scale = 1;
    ColorRef colour = 0xFFFFFF;
    bool shadow = false;  // a copy one scaled pixel down and right, in `shadowColour`
    ColorRef shadowColour = 0;
};

// Width in pixels of the text at the scale: glyph widths plus one scaled column between glyphs.
int textWidth(std::string_view text, int scale);
// Draws the text with its top-left corner at (x, y).
void drawText(Canvas& canvas, int x, int y, std::string_view text, const TextLook& look);
// Draws the text centred on column `cx`.
void drawTextCentred(Canvas& canvas, int cx, int y, std::string_view text, const TextLook& look);

}  // namespace brisquel::practice
