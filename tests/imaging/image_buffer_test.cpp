#include <gtest/gtest.h>

#include "imaging/image_buffer.h"

using brisquel::ImageBuffer;
using brisquel::RgbQuad;
using namespace brisquel::platform;

TEST(ImageBuffer, CreateNormalisesDepthAndLaysOutRows) {
    struct Case {
        std::uint32_t width, height, bits;
        std::uint32_t depth, stride, palette;
    };
    const Case cases[] = {
        {3, 2, 24, 24, 12, 0}, {5, 1, 1, 1, 4, 2},   {2, 2, 2, 4, 4, 16}, {9, 1, 3, 4, 8, 16},
        {4, 3, 8, 8, 4, 256},  {5, 3, 6, 8, 8, 256}, {1, 1, 0, 1, 4, 2},  {3, 1, 32, 24, 12, 0},
        {2, 1, 16, 24, 8, 0},  {33, 1, 1, 1, 8, 2},
    };
    for (const Case& c : cases) {
        ImageBuffer image;
        ASSERT_NE(image.Create(c.width, c.height, c.bits), nullptr) << c.width << "x" << c.bits;
        EXPECT_EQ(image.BitsPerPixel(), c.depth);
        EXPECT_EQ(image.RowStride(), c.stride);
        EXPECT_EQ(image.Header().clrUsed, c.palette);
        EXPECT_EQ(image.Header().sizeImage, c.stride * c.height);
        EXPECT_EQ(image.BlockSize(), 40 + 4 * c.palette + c.stride * c.height);
        EXPECT_EQ(image.IsPaletted(), c.depth <= 8);
        // The block starts with the header as stored.
        EXPECT_EQ(image.Block()[0], 40);
        EXPECT_EQ(image.Block()[14], c.depth);
    }
}

TEST(ImageBuffer, CreateFailuresLeaveTheirReasonAndAnEmptyBuffer) {
    struct Case {
        std::uint32_t width, height, bits;
        const char* text;
    };
    const Case cases[] = {
        {0, 10, 24, "ImageBuffer::Create : width and height must be greater than zero"},
        {10, 0, 8, "ImageBuffer::Create : width and height must be greater than zero"},
        {128000, 64001, 8, "CXIMAGE_MAX_MEMORY exceeded"},
        // 65536 x 65536 wraps to 0 in 32-bit arithmetic; it must still be refused.
        {65536, 65536, 32, "CXIMAGE_MAX_MEMORY exceeded"},
        {0xFFFFFFFFu, 1, 1, "CXIMAGE_MAX_MEMORY exceeded"},
    };
    for (const Case& c : cases) {
        ImageBuffer image;
        ASSERT_NE(image.Create(2, 2, 24), nullptr);
        EXPECT_EQ(image.Create(c.width, c.height, c.bits), nullptr);
        EXPECT_EQ(image.LastErrorText(), c.text);
        EXPECT_FALSE(image.IsValid());
        EXPECT_EQ(image.RowBits(0), nullptr);
        EXPECT_TRUE(image.ToDibSection().isNull());
    }
}

TEST(ImageBuffer, LoadsABitmapAsTwentyFourBitsWithTheBottomRowFirst) {
    Bitmap b(2, 3);
    b.setColor(0, 2, rgb(10, 20, 30));  // bottom-left as seen
    b.setColor(1, 0, rgb(40, 50, 60));  // top-right
    ImageBuffer image;
    ASSERT_TRUE(image.LoadFromBitmap(b));
    EXPECT_EQ(image.BitsPerPixel(), 24u);
    EXPECT_FALSE(image.IsPaletted());
    const std::uint8_t* bottom = image.RowBits(0);
    EXPECT_EQ(bottom[0], 30);  // blue, green, red
    EXPECT_EQ(bottom[1], 20);
    EXPECT_EQ(bottom[2], 10);
    EXPECT_EQ(image.PixelAt(1, 2), (RgbQuad{60, 50, 40, 0}));
    EXPECT_EQ(image.RowBits(3), nullptr);
    EXPECT_EQ(image.RowBits(-1), nullptr);
    EXPECT_EQ(image.ToDibSection(), b);
    EXPECT_FALSE(image.LoadFromBitmap(Bitmap{}));
    EXPECT_FALSE(image.IsValid());
}

TEST(ImageBuffer, OutsideReadsGiveTheBottomLeftPixelAndOutsideWritesDoNothing) {
    Bitmap b(3, 2);
    b.setColor(0, 1, rgb(1, 2, 3));
    ImageBuffer image;
    ASSERT_TRUE(image.LoadFromBitmap(b));
    const RgbQuad corner{3, 2, 1, 0};
    for (const auto& [x, y] : {std::pair{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {1 << 30, 1 << 30}}) {
        EXPECT_EQ(image.PixelAt(x, y), corner) << x << "," << y;
    }
    image.SetPixelAt(3, 0, rgb(9, 9, 9));
    image.SetPixelAt(-1, 0, rgb(9, 9, 9));
    image.SetPixelAt(0, 2, rgb(9, 9, 9));
    EXPECT_EQ(image.ToDibSection(), b);
    image.SetPixelAt(2, 1, rgb(7, 8, 9));
    EXPECT_EQ(image.ToDibSection().colorAt(2, 0), rgb(7, 8, 9));

    ImageBuffer empty;
    EXPECT_EQ(empty.PixelAt(0, 0), RgbQuad{});
    empty.SetPixelAt(0, 0, rgb(1, 1, 1));
    EXPECT_TRUE(empty.ToDibSection().isNull());
}

TEST(ImageBuffer, PalettedPixelsTakeTheNearestEntryInTheirBitField) {
    for (const std::uint32_t bits : {1u, 4u, 8u}) {
        ImageBuffer image;
        ASSERT_NE(image.Create(9, 2, bits), nullptr);
        image.SetPaletteColor(0, rgb(0, 0, 0));
        image.SetPaletteColor(1, rgb(250, 250, 250));
        image.SetPixelAt(0, 0, rgb(240, 255, 240));  // nearest to entry 1
        image.SetPixelAt(7, 1, rgb(200, 200, 200));
        image.SetPixelAt(8, 1, rgb(20, 0, 0));
        EXPECT_EQ(image.PixelAt(0, 0), (RgbQuad{250, 250, 250, 0})) << bits;
        EXPECT_EQ(image.PixelAt(1, 0), RgbQuad{}) << bits;
        EXPECT_EQ(image.PixelAt(7, 1), (RgbQuad{250, 250, 250, 0})) << bits;
        EXPECT_EQ(image.PixelAt(8, 1), RgbQuad{}) << bits;
        // The leftmost pixel sits in the highest bits of its byte.
        const std::uint8_t first = image.RowBits(0)[0];
        EXPECT_EQ(first, bits == 1 ? 0x80 : bits == 4 ? 0x10 : 0x01) << bits;
    }
}

TEST(ImageBuffer, NearestPaletteIndexKeepsTheFirstOfEqualDistancesAndForgetsAChangedPalette) {
    ImageBuffer image;
    ASSERT_NE(image.Create(1, 1, 4), nullptr);
    image.SetPaletteColor(2, rgb(100, 0, 0));
    image.SetPaletteColor(3, rgb(0, 100, 0));
    // Entries 0, 1 and 4 to 15 are black; black is found at 0, the first exact entry.
    EXPECT_EQ(image.NearestPaletteIndex(rgb(0, 0, 0)), 0);
    EXPECT_EQ(image.NearestPaletteIndex(rgb(90, 0, 0)), 2);
    EXPECT_EQ(image.NearestPaletteIndex(rgb(100, 100, 0)), 2);  // ties with 3: the first wins
    image.SetPaletteColor(5, rgb(90, 0, 0));
    EXPECT_EQ(image.NearestPaletteIndex(rgb(90, 0, 0)), 5);
}
