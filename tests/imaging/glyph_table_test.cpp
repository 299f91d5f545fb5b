#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "imaging/glyph_table.h"

using namespace brisquel;

TEST(GlyphTable, HoldsOneSetOfFortyFiveTemplatesWhoseRowsSumToTheirWidth) {
    // The array's size is a constant: numbers left out of the table would be made up with zeros,
    // so the one end marker must be the last number, and the templates hold all their rows.
    const auto end = std::find(kGlyphTable.begin(), kGlyphTable.end(), kGlyphSetEnd);
    ASSERT_EQ(end, kGlyphTable.end() - 1) << "the table's numbers end before its size";
    EXPECT_EQ(std::count(kGlyphTable.begin() + 3, end, 0), 506);
    EXPECT_EQ(kGlyphTable[0], 2001);
    EXPECT_EQ(kGlyphTable[1], 2);
    EXPECT_EQ(kGlyphTable[2], 0);
    EXPECT_EQ(kGlyphTable.back(), kGlyphSetEnd);

    std::string characters;
    std::vector<int> rowSums;
    int run = 0;
    for (std::size_t i = 3; i + 1 < kGlyphTable.size(); ++i) {
        const std::int32_t n = kGlyphTable[i];
        ASSERT_NE(n, kGlyphSetEnd) << "end marker before the end, at " << i;
        if (n > 0) {
            run += n;
        } else if (n == 0) {
            rowSums.push_back(run);
            run = 0;
        } else {
            ASSERT_FALSE(rowSums.empty()) << "template without rows, at " << i;
            for (const int sum : rowSums)
                EXPECT_EQ(sum, rowSums.front()) << "template " << characters.size();
            EXPECT_GE(rowSums.front(), 6);
            EXPECT_LE(rowSums.front(), 10);
            characters += glyphCharacter(n);
            rowSums.clear();
        }
    }
    EXPECT_EQ(characters,
              "71053862495112635719804"
              "759163804642"
              "7011298943");
}

TEST(GlyphTable, ShapesDecodeTheTemplatesInTableOrder) {
    const auto& shapes = glyphShapes();
    ASSERT_EQ(shapes.size(), 45u);
    const std::vector<std::string> seven = {".#####.", ".....#.", "....#..", "...##..", "...#...",
                                            "...#...", "..#....", "..#....", "..#...."};
    EXPECT_EQ(shapes[23].character, '7');
    EXPECT_EQ(shapes[23].width, 7);
    EXPECT_EQ(shapes[23].rows, seven);
    EXPECT_EQ(shapes[1].rows.size(), 12u);  // the one short tall '1'
    EXPECT_EQ(glyphShapeFor('1', 13), &shapes[11]);
    EXPECT_EQ(glyphShapeFor('0', 9), &shapes[30]);
    EXPECT_EQ(glyphShapeFor('5', 10), nullptr);  // the middle size has no 5 or 6
    EXPECT_EQ(glyphCharacter(-9999), '0');
    EXPECT_EQ(glyphCharacter(-9), '9');
    EXPECT_EQ(glyphCharacter(-65), 'A');
}
