/*
 * Encodes a two-colour picture as run lengths and looks that code up among the built-in templates.
 * Code and templates share one layout (runs, 0 after a row, a negative number at the end), so two
 * cursors can walk them side by side. A lookup first finds the bounds and tolerances of the set,
 * then tries its templates in order until one matches.
 */
#include "imaging/glyph_code.h"

#include <cstdlib>

#include "imaging/glyph_table.h"

namespace brisquel {

// The picture must hold 24 bits per pixel, because three bytes are read for each x. A row of two
// background, one text and one background pixel gives 2, 1, 1, 0; an empty picture gives just -1.
std::vector<std::int32_t> glyphCode(const ImageBuffer& picture, platform::ColorRef background) {
    std::vector<std::int32_t> code;
    const std::int64_t height = picture.height();
    const std::int64_t width = picture.width();
    // Stored row 0 is the bottom one, so counting down visits the rows from the top.
    for (std::int64_t y = height - 1; y >= 0; --y) {
        const std::uint8_t* row = picture.rowBits(y);
        std::int32_t run = 0;
        bool runIsBackground = false;
        for (std::int64_t x = 0; x < width; ++x) {
            const std::uint8_t* p = row + 3 * x;
            const bool isBackground = p[0] == platform::blueOf(background) &&
                                      p[1] == platform::greenOf(background) &&
                                      p[2] == platform::redOf(background);
            if (run > 0 && isBackground != runIsBackground) {
                code.push_back(run);
                run = 0;
            }
            runIsBackground = isBackground;
            ++run;
        }
        if (run > 0) code.push_back(run);
        code.push_back(0);
    }
    code.push_back(-1);
    return code;
}

namespace {

struct GlyphSet {
    std::size_t first = 0;  // the first number of its first template
    std::size_t end = 0;    // the position of its end marker
    std::int32_t runTolerance = 0;
    std::int32_t rowTolerance = 0;
};

bool findSet(int number, GlyphSet& set) {
    std::size_t i = 0;
    while (i + 3 <= kGlyphTable.size()) {
        // The search starts past the three leading numbers, so none of them can be mistaken for
        // the end marker.
        std::size_t end = i + 3;
        while (end < kGlyphTable.size() && kGlyphTable[end] != kGlyphSetEnd) ++end;
        if (kGlyphTable[i] == number) {
            set = {i + 3, end, kGlyphTable[i + 1], kGlyphTable[i + 2]};
            return true;
        }
        i = end + 1;
    }
    return false;
}

// Compares the code with the template that starts at `t`; `t` ends up at the template's
// terminator.
bool matchesTemplate(std::span<const std::int32_t> code, std::size_t& t, const GlyphSet& set) {
    const std::size_t start = t;
    std::size_t g = 0;
    int badRuns = 0;
    int badRows = 0;
    bool matched = false;
    while (g < code.size() && t < set.end) {
        if (code[g] < 0 && kGlyphTable[t] < 0) {
            // The run tolerance serves twice: as the largest accepted difference in one run and as
            // the number of runs that may exceed it. With tolerance 1, lengths 4 and 6 make one
            // bad run, which still passes.
            matched = badRuns <= set.runTolerance && badRows <= set.rowTolerance;
            break;
        }
        // Only one side has ended, so the row counts differ and no tolerance can make it a match.
        if (code[g] < 0 || kGlyphTable[t] < 0) break;
        if (code[g] == 0 && kGlyphTable[t] != 0) {
            // The longer row is skipped to its 0 so that both cursors meet at the row end again.
            // Code 2, 1, 0 against template 2, 1, 3, 0 costs one bad row and no bad run.
            ++badRows;
            while (t < set.end && kGlyphTable[t] > 0) ++t;
        } else if (kGlyphTable[t] == 0 && code[g] != 0) {
            ++badRows;
            while (g < code.size() && code[g] > 0) ++g;
        }
        if (g >= code.size() || t >= set.end) break;
        if (std::abs(code[g] - kGlyphTable[t]) > set.runTolerance) ++badRuns;
        ++g;
        ++t;
    }
    // The comparison may stop anywhere, so the terminator is sought afresh from the start; the
    // caller reads the character there and steps past it to the next template.
    t = start;
    while (t < set.end && kGlyphTable[t] >= 0) ++t;
    return matched;
}

}  // namespace

char matchGlyphCode(std::span<const std::int32_t> code, int glyphSet) {
    GlyphSet set;
    if (!findSet(glyphSet, set)) return '.';
    std::size_t t = set.first;
    while (t < set.end) {
        const bool matched = matchesTemplate(code, t, set);
        if (t >= set.end) break;
        if (matched) return glyphCharacter(kGlyphTable[t]);
        ++t;
    }
    return '.';
}

}  // namespace brisquel
