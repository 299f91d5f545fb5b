/*
 * Draws digits with drawGlyphs and checks that the text reader gets them back from the pixels.
 * readerOf supplies a drawn bitmap in place of a window; readText cuts a strip from it, separates
 * glyphs at blank columns and turns each into a character, with '.' for an unknown one.
 * Lower-level tests feed run-length codes straight to matchGlyphCode, for which codeOf builds
 * input from rows of text. The static helpers for numbers and column limits are tested on their
 * own.
 */
#include <gtest/gtest.h>

#include <vector>

#include "glyph_render.h"
#include "imaging/glyph_code.h"
#include "imaging/glyph_table.h"
#include "imaging/image_buffer.h"
#include "imaging/text_recog.h"

using namespace brisquel;
using namespace brisquel::platform;
using brisquel::testing::drawGlyphs;

namespace {

constexpr ColorRef kText = 0xFFFFFF;
constexpr ColorRef kBackground = 0x402010;

// A reader whose window picture is `picture`.
TextRecog readerOf(const Bitmap& picture) {
    // The reader keeps a reference to the picture, not a copy, so the bitmap must outlive it. The
    // window handle is ignored.
    TextRecog recog([&picture](WindowHandle, const Rect& r) { return picture.cut(r); });
    recog.attach(42, kDigitGlyphSet);
    return recog;
}

// Writes each row as run lengths closed by 0, and the whole glyph closed by -1: "..###." becomes
// 2, 3, 1, 0.
std::vector<std::int32_t> codeOf(const std::vector<std::string>& rows) {
    std::vector<std::int32_t> code;
    for (const std::string& row : rows) {
        std::size_t at = 0;
        while (at < row.size()) {
            const std::size_t end = row.find_first_not_of(row[at], at);
            // No differing character is left when the run reaches the row's end, so the run stops
            // there.
            const std::size_t stop = end == std::string::npos ? row.size() : end;
            code.push_back(static_cast<std::int32_t>(stop - at));
            at = stop;
        }
        code.push_back(0);
    }
    code.push_back(-1);
    return code;
}

}  // namespace

TEST(TextRecog, ReadsNumbersDrawnInEverySizeAndSpacing) {
    struct Case {
        const char* drawn;
        int height;
        int gap;
        const char* read;
    };
    // The 10-row digits leave out 5 and 6 because the table has no such shapes at that height. A
    // '?' must come back as '.'.
    const Case cases[] = {
        {"1234567890", 13, 1, "1234567890"},
        {"9876543210", 13, 2, "9876543210"},
        {"1234567890", 9, 1, "1234567890"},
        {"9876543210", 9, 2, "9876543210"},
        {"12347890", 10, 1, "12347890"},
        {"98743210", 10, 2, "98743210"},
        {"12?4", 9, 2, "12.4"},
        {"7?", 13, 1, "7."},
    };
    for (const Case& c : cases) {
        Bitmap window(200, 40);
        window.fill(kBackground);
        const int end = drawGlyphs(window, 30, 12, c.drawn, c.height, c.gap, kText);
        // The strip leaves background on all four sides of the text, so the reader has to find the
        // glyph rows itself.
        const Rect strip{20, 8, end + 5, 12 + c.height + 3};
        const TextRecog recog = readerOf(window);
        EXPECT_EQ(recog.readText(strip, kText, kBackground, 0, 1, true), c.read)
            << c.drawn << " in " << c.height << " rows, gap " << c.gap;
    }
}

TEST(TextRecog, ReadsWithinTheColourTolerance) {
    Bitmap window(100, 30);
    window.fill(kBackground);
    drawGlyphs(window, 10, 5, "305", 9, 2, rgb(240, 250, 245));
    const TextRecog recog = readerOf(window);
    const Rect strip{5, 2, 50, 20};
    // The ink is 15, 5 and 10 away from white. Tolerance 15 just accepts it; tolerance 5 fails on
    // red, and with no text pixels left the result is empty rather than dots.
    EXPECT_EQ(recog.readText(strip, kText, kBackground, 15, 1, true), "305");
    EXPECT_EQ(recog.readText(strip, kText, kBackground, 5, 1, true), "");
}

TEST(TextRecog, SkipsAGlyphOnTheLeftEdgeAndDropsOneOnTheRightEdge) {
    Bitmap window(100, 30);
    window.fill(kBackground);
    drawGlyphs(window, 10, 5, "4", 9, 2, kText);
    drawGlyphs(window, 30, 5, "25", 9, 2, kText);
    drawGlyphs(window, 60, 5, "8", 9, 2, kText);
    const TextRecog recog = readerOf(window);
    // The strip starts on the 4's first ink column and ends on the 8's last one.
    const GlyphShape& four = *glyphShapeFor('4', 9);
    const GlyphShape& eight = *glyphShapeFor('8', 9);
    const int fourInk = 10 + static_cast<int>(four.rows[6].find('#'));
    // The shape's last column is blank, so its last ink column is width - 2 from its start.
    const int eightInk = 60 + eight.width - 2;
    // A glyph is read only with a blank column on both sides inside the strip. Widening the strip
    // by one column each way brings back the 4 and the 8.
    EXPECT_EQ(recog.readText({fourInk, 2, eightInk, 20}, kText, kBackground, 0, 1, true), "25");
    EXPECT_EQ(recog.readText({fourInk - 1, 2, eightInk + 1, 20}, kText, kBackground, 0, 1, true),
              "4258");
}

TEST(TextRecog, GlyphsThatTouchAreReadAsOne) {
    Bitmap window(100, 30);
    window.fill(kBackground);
    const int end = drawGlyphs(window, 10, 5, "1", 9, 1, kText);
    // The 9-row '1' is 6 wide, so end is 16 and its last ink is in column 14. The second one
    // starts at 14 with a blank column and has its first ink in column 15. With no blank column
    // between them, the pair is one glyph that matches no template.
    drawGlyphs(window, end - 2, 5, "1", 9, 1, kText);  // ink columns side by side
    const TextRecog recog = readerOf(window);
    EXPECT_EQ(recog.readText({5, 2, 60, 20}, kText, kBackground, 0, 1, true), ".");
}

TEST(TextRecog, ReadsNothingWithoutPixels) {
    Bitmap window(60, 30);
    window.fill(kBackground);
    EXPECT_EQ(readerOf(window).readText({0, 0, 59, 29}, kText, kBackground, 0, 1, true), "");
    drawGlyphs(window, 10, 5, "12", 9, 2, kText);
    // Attaching a window is not enough: a reader built without a picture source has no pixels to
    // read.
    TextRecog unattachedSource;
    unattachedSource.attach(42, kDigitGlyphSet);
    EXPECT_EQ(unattachedSource.readText({0, 0, 59, 29}, kText, kBackground, 0, 1, true), "");
    // An inverted rectangle cuts nothing.
    EXPECT_EQ(readerOf(window).readText({59, 29, 0, 0}, kText, kBackground, 0, 1, true), "");
    // A step below 1 still moves on to the next glyph.
    EXPECT_EQ(readerOf(window).readText({5, 2, 50, 20}, kText, kBackground, 0, -5, true), "12");
}

TEST(TextRecog, ReadGlyphNeedsTextPixelsAndAKnownSet) {
    // The bitmap is exactly the size of the 9-row '1', so the glyph fills it without a margin.
    Bitmap glyph(6, 9);
    glyph.fill(kBackground);
    drawGlyphs(glyph, 0, 0, "1", 9, 2, kText);
    TextRecog recog;
    recog.attach(1, kDigitGlyphSet);
    EXPECT_EQ(recog.readGlyph(glyph, kText, kBackground, 0), '1');
    // With no pixel in the text colour, the answer is '.' for an unknown glyph, the same as for an
    // empty bitmap.
    EXPECT_EQ(recog.readGlyph(glyph, 0x00FF00, kBackground, 0), '.');
    EXPECT_EQ(recog.readGlyph(Bitmap{}, kText, kBackground, 0), '.');
    // The picture is unchanged from the first check; just the set number differs, and an unknown
    // set matches nothing.
    recog.attach(1, 2002);
    EXPECT_EQ(recog.readGlyph(glyph, kText, kBackground, 0), '.');
}

TEST(GlyphCode, MatchesWithinTheRunToleranceAndNeedsEveryRowAndRun) {
    // The 9-row '1', each row written out.
    const std::vector<std::string> one = {"....#.", "..###.", ".####.", ".#..#.", "....#.",
                                          "....#.", "....#.", "....#.", "....#."};
    EXPECT_EQ(matchGlyphCode(codeOf(one), kDigitGlyphSet), '1');

    // One run off by one pixel in every row: still a '1'.
    std::vector<std::int32_t> offByOne = codeOf(one);
    for (std::size_t i = 0; i + 1 < offByOne.size(); ++i) {
        // A run that starts the code or follows a 0 is the first of its row. The top row 4, 1, 1,
        // 0 becomes 5, 1, 1, 0, so matching has to accept rows that no longer sum to the
        // template's width.
        if (offByOne[i] > 0 && (i == 0 || offByOne[i - 1] == 0)) ++offByOne[i];
    }
    EXPECT_EQ(matchGlyphCode(offByOne, kDigitGlyphSet), '1');

    std::vector<std::string> extraRun = one;
    // This row now has the four runs 1, 3, 1, 1 where the template has 4, 1, 1. The tolerance
    // applies to run lengths, not to their number.
    extraRun[6] = "#...#.";
    EXPECT_EQ(matchGlyphCode(codeOf(extraRun), kDigitGlyphSet), '.');

    // A tall '1' with one row more than any template has.
    std::vector<std::string> extraRow = glyphShapeFor('1', 13)->rows;
    // The unchanged 13-row shape matches, so the failure after adding a row comes from the row
    // count alone.
    EXPECT_EQ(matchGlyphCode(codeOf(extraRow), kDigitGlyphSet), '1');
    extraRow.push_back(extraRow.back());
    EXPECT_EQ(matchGlyphCode(codeOf(extraRow), kDigitGlyphSet), '.');

    EXPECT_EQ(matchGlyphCode(codeOf(one), 7), '.');
    // A code with just the end marker has no rows and must not match by default.
    EXPECT_EQ(matchGlyphCode(std::vector<std::int32_t>{-1}, kDigitGlyphSet), '.');
}

TEST(GlyphCode, CountsRunsOfBackgroundAndOfEverythingElse) {
    Bitmap b(5, 2);
    b.fill(kBackground);
    b.setColor(1, 0, 0x111111);
    b.setColor(2, 0, 0x222222);  // not background either: same run
    b.setColor(4, 1, 0x111111);
    ImageBuffer image;
    ASSERT_TRUE(image.loadFromBitmap(b));
    // The first three runs are the bitmap's top row, although the image buffer stores that row
    // last. Background runs and other runs alternate: 1, 2, 2 and then 4, 1.
    EXPECT_EQ(glyphCode(image, kBackground), (std::vector<std::int32_t>{1, 2, 2, 0, 4, 1, 0, -1}));
}

TEST(TextRecog, ParseNumberKeepsDigitsAndALeadingMinus) {
    struct Case {
        const char* text;
        int value;
    };
    // A minus counts only as the very first character, so "1-2" gives 12 and " -5" gives 5. Too
    // many digits stop at 2147483647 before the sign is applied, which is why the lowest result is
    // -2147483647.
    const Case cases[] = {
        {"1.5", 15},
        {"-7", -7},
        {"", 0},
        {"..", 0},
        {"1-2", 12},
        {"-", 0},
        {"a1b2c3", 123},
        {" -5", 5},
        {"007", 7},
        {"99999999999", 2147483647},
        {"-99999999999", -2147483647},
    };
    for (const Case& c : cases) EXPECT_EQ(TextRecog::parseNumber(c.text), c.value) << c.text;
}

TEST(TextRecog, GlyphStartAndEndFollowBlankColumns) {
    // Columns: 0 text, 1 blank, 2 blank, 3 text, 4 text, 5 blank, 6 text
    Bitmap strip(7, 2);
    // The ink is in the second row alone, so a column counts as blank only if every row has been
    // looked at.
    for (const int x : {0, 3, 4, 6}) strip.setColor(x, 1, kText);
    struct Case {
        int from;
        int start;
        int end;
    };
    // The start is the last blank column before the next ink, and the end is the first blank
    // column at or after `from`. From 0, columns 1 and 2 are blank, giving start 2 and end 1. From
    // 6 no blank column remains, and both return -1.
    const Case cases[] = {{0, 2, 1}, {1, 2, 1}, {3, 5, 5}, {4, 5, 5}, {5, 5, 5}, {6, -1, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(TextRecog::findGlyphStart(strip, 7, 2, c.from, kText), c.start) << c.from;
        EXPECT_EQ(TextRecog::findGlyphEnd(strip, 7, 2, c.from, kText), c.end) << c.from;
    }
}
