/*
 * Checks the image buffer's storage layout, its failure paths and its pixel and palette access.
 * Pictures enter through create or loadFromBitmap and are compared through pixelAt, the raw row
 * bytes or toDibSection. Coordinates in the buffer count rows from the bottom, while Bitmap counts
 * them from the top, so the expected positions are flipped between the two.
 */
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
    // Depth rounds up to 1, 4, 8 or 24, so 0 becomes 1, 3 becomes 4 and 16 becomes 24. Rows fill
    // whole groups of 4 bytes: 33 pixels of 1 bit need 5 bytes and take 8. The palette has 2 to
    // the power of depth entries, and none at 24 bits.
    const Case cases[] = {
        {3, 2, 24, 24, 12, 0}, {5, 1, 1, 1, 4, 2},   {2, 2, 2, 4, 4, 16}, {9, 1, 3, 4, 8, 16},
        {4, 3, 8, 8, 4, 256},  {5, 3, 6, 8, 8, 256}, {1, 1, 0, 1, 4, 2},  {3, 1, 32, 24, 12, 0},
        {2, 1, 16, 24, 8, 0},  {33, 1, 1, 1, 8, 2},
    };
    for (const Case& c : cases) {
        ImageBuffer image;
        ASSERT_NE(image.create(c.width, c.height, c.bits), nullptr) << c.width << "x" << c.bits;
        EXPECT_EQ(image.bitsPerPixel(), c.depth);
        EXPECT_EQ(image.rowStride(), c.stride);
        EXPECT_EQ(image.header().clrUsed, c.palette);
        EXPECT_EQ(image.header().sizeImage, c.stride * c.height);
        // The header, the palette at 4 bytes an entry and the rows lie in one block: 9 by 1 at
        // depth 4 gives 40 + 64 + 8 = 112.
        EXPECT_EQ(image.blockSize(), 40 + 4 * c.palette + c.stride * c.height);
        EXPECT_EQ(image.isPaletted(), c.depth <= 8);
        // The block starts with the header as stored.
        EXPECT_EQ(image.block()[0], 40);
        EXPECT_EQ(image.block()[14], c.depth);
    }
}

TEST(ImageBuffer, CreateFailuresLeaveTheirReasonAndAnEmptyBuffer) {
    struct Case {
        std::uint32_t width, height, bits;
        const char* text;
    };
    // The last width would also wrap in 32-bit arithmetic: adding 31 to round it up to whole
    // 4-byte groups leaves 30, a stride of 0.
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
        // A valid picture comes first, so the checks below prove that a failed create also
        // discards what the buffer held.
        ASSERT_NE(image.create(2, 2, 24), nullptr);
        EXPECT_EQ(image.create(c.width, c.height, c.bits), nullptr);
        EXPECT_EQ(image.lastErrorText(), c.text);
        EXPECT_FALSE(image.isValid());
        EXPECT_EQ(image.rowBits(0), nullptr);
        EXPECT_TRUE(image.toDibSection().isNull());
    }
}

TEST(ImageBuffer, LoadsABitmapAsTwentyFourBitsWithTheBottomRowFirst) {
    Bitmap b(2, 3);
    b.setColor(0, 2, rgb(10, 20, 30));  // bottom-left as seen
    b.setColor(1, 0, rgb(40, 50, 60));  // top-right
    ImageBuffer image;
    ASSERT_TRUE(image.loadFromBitmap(b));
    EXPECT_EQ(image.bitsPerPixel(), 24u);
    EXPECT_FALSE(image.isPaletted());
    const std::uint8_t* bottom = image.rowBits(0);
    EXPECT_EQ(bottom[0], 30);  // blue, green, red
    EXPECT_EQ(bottom[1], 20);
    EXPECT_EQ(bottom[2], 10);
    // Row 0 of a bitmap 3 high is y 2 in the buffer, and the quad holds blue, green, red and a
    // zero.
    EXPECT_EQ(image.pixelAt(1, 2), (RgbQuad{60, 50, 40, 0}));
    EXPECT_EQ(image.rowBits(3), nullptr);
    EXPECT_EQ(image.rowBits(-1), nullptr);
    EXPECT_EQ(image.toDibSection(), b);
    // A failed load drops the picture loaded before it.
    EXPECT_FALSE(image.loadFromBitmap(Bitmap{}));
    EXPECT_FALSE(image.isValid());
}

TEST(ImageBuffer, OutsideReadsGiveTheBottomLeftPixelAndOutsideWritesDoNothing) {
    Bitmap b(3, 2);
    b.setColor(0, 1, rgb(1, 2, 3));
    ImageBuffer image;
    ASSERT_TRUE(image.loadFromBitmap(b));
    // This is the bitmap's pixel (0, 1), which the buffer addresses as (0, 0).
    const RgbQuad corner{3, 2, 1, 0};
    // Each side is crossed by one step. The last pair is large enough that y times the 12-byte
    // stride no longer fits in 32 bits.
    for (const auto& [x, y] : {std::pair{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {1 << 30, 1 << 30}}) {
        EXPECT_EQ(image.pixelAt(x, y), corner) << x << "," << y;
    }
    // Unlike reads, these writes must not be redirected to the corner pixel, which the comparison
    // of the whole picture would show.
    image.setPixelAt(3, 0, rgb(9, 9, 9));
    image.setPixelAt(-1, 0, rgb(9, 9, 9));
    image.setPixelAt(0, 2, rgb(9, 9, 9));
    EXPECT_EQ(image.toDibSection(), b);
    image.setPixelAt(2, 1, rgb(7, 8, 9));
    EXPECT_EQ(image.toDibSection().colorAt(2, 0), rgb(7, 8, 9));

    ImageBuffer empty;
    // Without pixels there is no corner to fall back on, so the quad is zero.
    EXPECT_EQ(empty.pixelAt(0, 0), RgbQuad{});
    empty.setPixelAt(0, 0, rgb(1, 1, 1));
    EXPECT_TRUE(empty.toDibSection().isNull());
}

TEST(ImageBuffer, PalettedPixelsTakeTheNearestEntryInTheirBitField) {
    for (const std::uint32_t bits : {1u, 4u, 8u}) {
        ImageBuffer image;
        // A width of 9 puts pixels 7 and 8 on both sides of a byte boundary at 1 bit per pixel.
        ASSERT_NE(image.create(9, 2, bits), nullptr);
        image.setPaletteColor(0, rgb(0, 0, 0));
        image.setPaletteColor(1, rgb(250, 250, 250));
        image.setPixelAt(0, 0, rgb(240, 255, 240));  // nearest to entry 1
        image.setPixelAt(7, 1, rgb(200, 200, 200));
        image.setPixelAt(8, 1, rgb(20, 0, 0));
        EXPECT_EQ(image.pixelAt(0, 0), (RgbQuad{250, 250, 250, 0})) << bits;
        // The neighbour still has index 0, so the write to pixel 0 did not spill into the next bit
        // field.
        EXPECT_EQ(image.pixelAt(1, 0), RgbQuad{}) << bits;
        EXPECT_EQ(image.pixelAt(7, 1), (RgbQuad{250, 250, 250, 0})) << bits;
        EXPECT_EQ(image.pixelAt(8, 1), RgbQuad{}) << bits;
        // The leftmost pixel sits in the highest bits of its byte.
        const std::uint8_t first = image.rowBits(0)[0];
        // Index 1 is the top bit at depth 1, the high half of the byte at depth 4 and the whole
        // byte at depth 8.
        EXPECT_EQ(first, bits == 1 ? 0x80 : bits == 4 ? 0x10 : 0x01) << bits;
    }
}

TEST(ImageBuffer, NearestPaletteIndexKeepsTheFirstOfEqualDistancesAndForgetsAChangedPalette) {
    ImageBuffer image;
    ASSERT_NE(image.create(1, 1, 4), nullptr);
    image.setPaletteColor(2, rgb(100, 0, 0));
    image.setPaletteColor(3, rgb(0, 100, 0));
    // Entries 0, 1 and 4 to 15 are black; black is found at 0, the first exact entry.
    EXPECT_EQ(image.nearestPaletteIndex(rgb(0, 0, 0)), 0);
    EXPECT_EQ(image.nearestPaletteIndex(rgb(90, 0, 0)), 2);
    EXPECT_EQ(image.nearestPaletteIndex(rgb(100, 100, 0)), 2);  // ties with 3: the first wins
    image.setPaletteColor(5, rgb(90, 0, 0));
    // The same colour gave 2 above; a remembered answer would be wrong now that entry 5 matches
    // exactly.
    EXPECT_EQ(image.nearestPaletteIndex(rgb(90, 0, 0)), 5);
}
