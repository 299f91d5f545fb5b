/*
 * Turns a rectangle of window pixels into a string. readText cuts the rectangle out, reduces it to
 * two colours and walks the columns of that strip, using findGlyphStart and findGlyphEnd to bound
 * each glyph. Each glyph is then cut from the window again, and readGlyph thresholds that fresh
 * cut before matching its code. The window and glyph set stored by attach serve these reads, so
 * attach comes first.
 */
#include "imaging/text_recog.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "imaging/colour_ops.h"
#include "imaging/glyph_code.h"
#include "imaging/image_buffer.h"

namespace brisquel {

using platform::Bitmap;
using platform::ColorRef;
using platform::Point;
using platform::Rect;

namespace {

bool columnHoldsText(const Bitmap& strip, int x, int height, std::uint32_t textPixel) {
    for (int y = 0; y < height; ++y) {
        if ((strip.row(y)[x] & 0x00FFFFFFu) == textPixel) return true;
    }
    return false;
}

}  // namespace

void TextRecog::attach(platform::WindowHandle window, int glyphSet) {
    window_ = window;
    glyphSet_ = glyphSet;
}

Bitmap TextRecog::cut(const Rect& rect) const {
    return cutRegion_ ? cutRegion_(window_, rect) : Bitmap{};
}

int TextRecog::findGlyphStart(const Bitmap& strip, int width, int height, int from, ColorRef text) {
    width = std::min(width, strip.width());
    height = std::min(height, strip.height());
    const std::uint32_t textPixel = Bitmap::toPixel(text);
    // With text in columns 3 to 5 and from 0, the first loop stops at once on blank column 0, the
    // second finds text at 3, and the result is 2.
    int x = std::max(from, 0);
    while (x < width && columnHoldsText(strip, x, height, textPixel)) ++x;
    for (++x; x < width; ++x) {
        if (columnHoldsText(strip, x, height, textPixel)) return x - 1;
    }
    return -1;
}

int TextRecog::findGlyphEnd(const Bitmap& strip, int width, int height, int from, ColorRef text) {
    width = std::min(width, strip.width());
    height = std::min(height, strip.height());
    const std::uint32_t textPixel = Bitmap::toPixel(text);
    for (int x = std::max(from, 0); x < width; ++x) {
        if (!columnHoldsText(strip, x, height, textPixel)) return x;
    }
    return -1;
}

std::string TextRecog::readText(const Rect& rect, ColorRef text, ColorRef background, int tolerance,
                                int step, bool crop) const {
    Bitmap strip;
    // If the strip stays null its width is 0, so the loop below does not run and the text is
    // empty.
    thresholdToTwoColours(cut(rect), text, background, strip, tolerance);
    const int width = strip.width();
    const int height = strip.height();
    // A step below 1 would find the same glyph again and again.
    const std::int64_t advance = std::max(step, 1) - 1;

    std::string result;
    std::int64_t column = 0;
    while (column < width) {
        const int start = findGlyphStart(strip, width, height, static_cast<int>(column), text);
        if (start == -1) break;
        // The start column is blank, so the search for the end has to begin one further on or it
        // would return start itself.
        const int end = findGlyphEnd(strip, width, height, start + 1, text);
        // A glyph counts only when a blank column follows it inside the strip.
        if (end == -1) break;

        std::int32_t firstRow = rect.top;
        std::int32_t lastRow = rect.bottom;
        if (crop) {
            Point topmost{-1, -1};
            Point bottommost{-1, -1};
            const int lastStripRow = rect.bottom - rect.top;
            findColourPixel(strip, text, topmost, start, 0, end, lastStripRow, 1, 0, false, 0);
            findColourPixel(strip, text, bottommost, start, 0, end, lastStripRow, 1, 1, false, 0);
            // Strip row 0 is window row rect.top: with rect.top 40, a topmost row of 3 becomes 43.
            firstRow = rect.top + topmost.y;
            lastRow = rect.top + bottommost.y;
        }
        const Rect glyphRect{rect.left + start, firstRow, rect.left + end, lastRow};
        result += readGlyph(cut(glyphRect), text, background, tolerance);
        // Kept in 64 bits so a huge step cannot overflow; the loop test ends the walk before the
        // cast to int.
        column = std::int64_t{end} + advance;
    }
    return result;
}

char TextRecog::readGlyph(const Bitmap& glyph, ColorRef text, ColorRef background,
                          int tolerance) const {
    Bitmap twoColour;
    if (!thresholdToTwoColours(glyph, text, background, twoColour, tolerance)) return '.';
    ImageBuffer image;
    if (!image.loadFromBitmap(twoColour)) return '.';
    return matchGlyphCode(glyphCode(image, background), glyphSet_);
}

int TextRecog::parseNumber(std::string_view text) {
    constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    for (const char c : text) {
        // Capping at every digit keeps value * 10 well inside 64 bits however long the text is;
        // "1,234" gives 1234.
        if (c >= '0' && c <= '9') value = std::min(value * 10 + (c - '0'), kLimit);
    }
    if (!text.empty() && text.front() == '-') value = -value;
    return static_cast<int>(value);
}

}  // namespace brisquel
