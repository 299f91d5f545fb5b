#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace brisquel {

// The built-in table of digit templates that text recognition matches against.
//
// A set starts with three numbers: its set number, its run tolerance and its row tolerance.
// Templates follow; the set ends at the end marker. A template is a list of rows, each row a list
// of positive run lengths (alternating background and text, background first) followed by 0,
// and the template ends with a negative number that names its character.
inline constexpr std::size_t kGlyphTableSize = 2379;
inline constexpr std::int32_t kGlyphSetEnd = 2000;
inline constexpr std::int32_t kDigitGlyphSet = 2001;
extern const std::array<std::int32_t, kGlyphTableSize> kGlyphTable;

// The character a template terminator names: -9999 is '0', -1 to -9 are '1' to '9', any other -k
// is the character with code k.
char glyphCharacter(std::int32_t terminator);

// One template decoded into a picture: rows of '.' (background) and '#' (text), top to bottom.
// Every row is `width` characters long, including one blank column on each side.
struct GlyphShape {
    char character = '.';
    int width = 0;
    std::vector<std::string> rows;
};

// Every template of the table, in table order.
const std::vector<GlyphShape>& glyphShapes();

// The first template in table order that draws `character` with `height` rows, or null.
const GlyphShape* glyphShapeFor(char character, int height);

}  // namespace brisquel
