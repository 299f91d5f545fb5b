#pragma once

#include <string_view>

#include "platform/bitmap.h"

// A small bitmap font for the drawn pictures: capitals 7 pixels high and mostly 5 wide, lower case
// with two rows of descenders, proportional spacing, no anti-aliasing.
namespace brisquel::art {

struct TextStyle {
    bool bold = false;    // every stroke one pixel wider
    bool italic = false;  // rows above the baseline lean right, up to two pixels
};

inline constexpr int kCapHeight = 7;
inline constexpr int kLineHeight = 9;

// Width in pixels that drawText covers for the text, slant included.
int textWidth(std::string_view text, TextStyle style);

// Draws the text with the top of its capitals at row y; characters without a glyph leave a gap.
void drawText(platform::Bitmap& target, int x, int y, std::string_view text,
              platform::ColorRef colour, TextStyle style);

}  // namespace brisquel::art
