#include <gtest/gtest.h>

#include "platform/bitmap.h"

using namespace brisquel::platform;

TEST(Bitmap, RefusesEmptyAndHugeSizes) {
    EXPECT_TRUE(Bitmap(0, 5).isNull());
    EXPECT_TRUE(Bitmap(5, -1).isNull());
    // This asks for 2^40 pixels, a product that would wrap to 0 in 32 bits and look harmless.
    EXPECT_TRUE(Bitmap(1 << 20, 1 << 20).isNull());
    EXPECT_FALSE(Bitmap(1, 1).isNull());
}

TEST(Bitmap, ColoursRoundTripAndStoreBlueGreenRedInMemory) {
    Bitmap b(2, 1);
    b.setColor(1, 0, rgb(255, 150, 0));  // 0x0096FF, orange
    EXPECT_EQ(b.colorAt(1, 0), 0x0096FFu);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(b.row(0) + 1);
    EXPECT_EQ(bytes[0], 0);    // blue
    EXPECT_EQ(bytes[1], 150);  // green
    EXPECT_EQ(bytes[2], 255);  // red
    EXPECT_EQ(b.colorAt(5, 5), 0u);
}

TEST(Bitmap, CutKeepsInsidePixelsAndBlackensOutside) {
    Bitmap b(4, 3);
    b.fill(0xFFFFFF);
    // Both corners are inclusive: x from -1 to 1 gives width 3, y from -1 to 0 gives height 2.
    // Source pixel (0, 0) lands at (1, 1).
    const Bitmap c = b.cut({-1, -1, 1, 0});
    ASSERT_EQ(c.width(), 3);
    ASSERT_EQ(c.height(), 2);
    EXPECT_EQ(c.colorAt(0, 0), 0u);
    EXPECT_EQ(c.colorAt(1, 1), 0xFFFFFFu);
    EXPECT_EQ(c.colorAt(2, 1), 0xFFFFFFu);
    EXPECT_EQ(b.cut({0, 0, 0, 0}).size(), (Size{1, 1}));
    EXPECT_TRUE(b.cut({3, 0, 2, 0}).isNull());
}

TEST(Bitmap, FillRectClipsToThePictureAndIgnoresRectanglesOutsideIt) {
    Bitmap b(4, 3);
    b.fillRect({-5, -5, 1, 0}, 0xFFFFFF);
    EXPECT_EQ(b.colorAt(1, 0), 0xFFFFFFu);
    EXPECT_EQ(b.colorAt(2, 0), 0u);
    EXPECT_EQ(b.colorAt(0, 1), 0u);
    const Bitmap before = b;
    // One rectangle right of the picture, one inverted, one below it.
    b.fillRect({10, 0, 12, 2}, 0x123456);
    b.fillRect({2, 1, 1, 2}, 0x123456);
    b.fillRect({0, 5, 3, 9}, 0x123456);
    EXPECT_EQ(b, before);
}

TEST(Bitmap, ResetBlackensAtTheNewSizeInTheSameStorage) {
    Bitmap b(4, 3);
    b.fill(rgb(9, 9, 9));
    const std::uint32_t* storage = b.data();
    b.reset(3, 2);
    EXPECT_EQ(b.size(), (Size{3, 2}));
    EXPECT_EQ(b.data(), storage);
    EXPECT_EQ(b, Bitmap(3, 2));
    b.reset(0, 2);
    EXPECT_TRUE(b.isNull());
}
