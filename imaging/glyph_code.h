#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "imaging/image_buffer.h"
#include "platform/bitmap.h"

namespace brisquel {

// The run-length code of a two-colour picture: row by row from the top, the lengths of the runs
// of background and non-background pixels from the left, each row followed by 0, and -1 after
// the last row. A pixel is background when its blue, green and red equal the background's.
std::vector<std::int32_t> glyphCode(const ImageBuffer& picture, platform::ColorRef background);

// The character of the first template of the glyph set, in table order, that the code matches
// within the set's run and row tolerances; '.' when none does or the set does not exist.
char matchGlyphCode(std::span<const std::int32_t> code, int glyphSet);

}  // namespace brisquel
