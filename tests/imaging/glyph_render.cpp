/*
 * Paints text into a bitmap from the glyph table's own shapes, so that recognition can be tested
 * without a real window. Blank cells are not painted, so the target's background shows through.
 */
#include "glyph_render.h"

#include <gtest/gtest.h>

#include "imaging/glyph_table.h"

namespace brisquel::testing {

int drawGlyphs(platform::Bitmap& target, int x, int y, const std::string& text, int height, int gap,
               platform::ColorRef ink) {
    GlyphShape unknown{'?', 7, {}};
    for (int row = 0; row < height; ++row) unknown.rows.push_back(row % 2 ? "..#.#.." : ".#.#.#.");
    for (const char c : text) {
        const GlyphShape* shape = c == '?' ? &unknown : glyphShapeFor(c, height);
        // ASSERT_NE needs a void function; here a missing shape is recorded as a failure and then
        // skipped.
        EXPECT_NE(shape, nullptr) << "no shape for " << c << " in " << height << " rows";
        if (shape == nullptr) continue;
        for (int row = 0; row < height; ++row) {
            for (int col = 0; col < shape->width; ++col) {
                if (shape->rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] ==
                    '#') {
                    target.setColor(x + col, y + row, ink);
                }
            }
        }
        // Shapes carry a blank column on each side: side by side they leave two between inks.
        x += shape->width - (gap == 1 ? 1 : 0);
    }
    // With gap 1 the loop also steps back after the last shape. One shape 6 wide at x 10 leaves x
    // at 15, and the added column returns 16.
    return x + (gap == 1 ? 1 : 0);
}

}  // namespace brisquel::testing
