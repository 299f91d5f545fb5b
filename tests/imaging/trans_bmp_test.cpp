/*
 * Checks that drawing a bitmap with white as its transparent colour leaves the destination alone
 * there, whether at full size, stretched, shrunk or clipped. A small picture is drawn onto a plain
 * target, and target pixels then tell whether they were painted or kept.
 */
#include <gtest/gtest.h>

#include "imaging/trans_bmp.h"

using namespace brisquel;
using namespace brisquel::platform;

namespace {

// Differs from the red, white and near-white of the picture, so a pixel that holds it was not
// painted.
constexpr ColorRef kBehind = 0x336699;

// A 10 x 10 picture: white with a red 4 x 4 square at (2, 2) and one almost-white pixel.
Bitmap picture() {
    Bitmap b(10, 10);
    b.fill(0xFFFFFF);
    b.fillRect({2, 2, 5, 5}, rgb(255, 0, 0));
    // One step below white in blue alone, so it must still be drawn; a tolerant comparison would
    // lose it.
    b.setColor(9, 9, 0xFEFFFF);
    return b;
}

Bitmap behind(int w, int h) {
    Bitmap b(w, h);
    b.fill(kBehind);
    return b;
}

}  // namespace

TEST(CTransBmp, OnlyPureWhiteLetsTheDestinationShowThrough) {
    const CTransBmp bmp(picture());
    Bitmap target = behind(30, 30);
    bmp.drawTransparent(target, 5, 7);
    EXPECT_EQ(target.colorAt(5, 7), kBehind);
    EXPECT_EQ(target.colorAt(7, 9), rgb(255, 0, 0));
    EXPECT_EQ(target.colorAt(14, 16), 0xFEFFFFu);
    EXPECT_EQ(target.colorAt(15, 17), kBehind);

    // White in the mask marks where the destination shows through, black where the picture is
    // drawn.
    const Bitmap mask = bmp.createMask();
    EXPECT_EQ(mask.colorAt(0, 0), 0xFFFFFFu);
    EXPECT_EQ(mask.colorAt(2, 2), 0u);
    EXPECT_EQ(mask.colorAt(9, 9), 0u);
}

TEST(CTransBmp, DrawingIsClippedToTheDestination) {
    const CTransBmp bmp(picture());
    Bitmap target = behind(6, 6);
    bmp.drawTransparent(target, -3, -3);  // the square lands on (0..2, 0..2)
    EXPECT_EQ(target.colorAt(0, 0), rgb(255, 0, 0));
    EXPECT_EQ(target.colorAt(2, 2), rgb(255, 0, 0));
    EXPECT_EQ(target.colorAt(3, 3), kBehind);
    bmp.drawTransparent(target, 5, 5);
    bmp.drawTransparent(target, 1 << 30, -(1 << 30));
    // Starts at -2^30 and is 2^30 wide, so it ends just left of column 0 and paints nothing.
    bmp.stretchTransparent(target, -(1 << 30), 0, 1 << 30, 1 << 30);
    EXPECT_EQ(target.colorAt(5, 5), kBehind);
}

TEST(CTransBmp, StretchingToTwiceTheSizeCoversTwiceTheArea) {
    const CTransBmp bmp(picture());
    Bitmap target = behind(40, 40);
    // Picture columns 2 to 5 land on 10 + 2 * 2 = 14 to 10 + 2 * 5 + 1 = 21.
    bmp.stretchTransparent(target, 10, 10, 20, 20);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool inSquare = x >= 14 && x <= 21 && y >= 14 && y <= 21;
            const bool inAlmostWhite = x >= 28 && x <= 29 && y >= 28 && y <= 29;
            const ColorRef expected = inSquare        ? rgb(255, 0, 0)
                                      : inAlmostWhite ? 0xFEFFFF
                                                      : kBehind;
            ASSERT_EQ(target.colorAt(x, y), expected) << x << "," << y;
        }
    }
}

TEST(CTransBmp, ShrinkingMixesTheCoveredPixels) {
    Bitmap b(2, 1);
    b.setColor(0, 0, rgb(200, 0, 0));
    b.setColor(1, 0, 0xFFFFFF);
    const CTransBmp bmp(b);
    Bitmap target(1, 1);
    target.fill(rgb(0, 0, 100));
    bmp.stretchTransparent(target, 0, 0, 1, 1);
    // The white half counts as the destination behind it: red (200 + 0) / 2, blue (0 + 100) / 2.
    EXPECT_EQ(target.colorAt(0, 0), rgb(100, 0, 50));
}

TEST(CTransBmp, EmptyHoldsNoSizeAndDrawsNothing) {
    CTransBmp bmp;
    EXPECT_FALSE(bmp.getSize().has_value());
    Bitmap target = behind(4, 4);
    bmp.drawTransparent(target, 0, 0);
    bmp.stretchTransparent(target, 0, 0, 4, 4);
    EXPECT_EQ(target, behind(4, 4));
    bmp.setBitmap(picture());
    EXPECT_EQ(bmp.getSize(), (Size{10, 10}));
    bmp.clear();
    EXPECT_FALSE(bmp.hasBitmap());
}
