/*
 * Compares pixelChecksum with a slow reference, plainChecksum, that spells out the rule one byte
 * at a time. Random pictures from fixed seeds go through both the Bitmap and the ImageBuffer form,
 * which must agree although they store rows differently. Further tests cover cut-outs,
 * single-pixel changes and pictures without colour data to sum.
 */
#include <gtest/gtest.h>

#include <random>

#include "imaging/image_buffer.h"
#include "imaging/pixel_checksum.h"

using namespace brisquel;
using namespace brisquel::platform;

namespace {

// The rule written out byte by byte: CRC-32 steps with the value inverted after each one.
std::uint32_t plainChecksum(const Bitmap& b) {
    std::uint32_t table[256];
    // Each entry is the remainder of one byte value after eight shifts with the reflected CRC-32
    // polynomial.
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
        table[i] = c;
    }
    std::uint32_t v = 0xFFFFFFFFu;
    for (int y = 0; y < b.height(); ++y) {
        for (int x = 0; x < b.width(); ++x) {
            const ColorRef c = b.colorAt(x, y);
            for (const std::uint8_t byte : {blueOf(c), greenOf(c), redOf(c)}) {
                // The inversion is part of every step, so the result differs from an ordinary
                // CRC-32, which inverts once at the end.
                v = ~(table[(v ^ byte) & 0xFF] ^ (v >> 8));
            }
        }
    }
    return v;
}

Bitmap randomPicture(int width, int height, unsigned seed) {
    std::mt19937 random(seed);
    Bitmap b(width, height);
    for (int y = 0; y < height; ++y) {
        // The mask keeps the byte above the three colour components at zero.
        for (int x = 0; x < width; ++x) b.row(y)[x] = random() & 0xFFFFFF;
    }
    return b;
}

}  // namespace

TEST(PixelChecksum, FollowsTheRuleForPicturesAndImageBuffers) {
    // At 24 bits, rows of 1, 17 and 5 pixels carry padding in the buffer and rows of 40 do not.
    // The values agree only if padding is left out and the buffer's bottom-up rows are taken from
    // the top.
    for (const auto& [w, h] : {std::pair{1, 1}, {17, 12}, {5, 3}, {40, 7}}) {
        const Bitmap b = randomPicture(w, h, static_cast<unsigned>(w * 100 + h));
        std::uint32_t fromBitmap = 0;
        ASSERT_TRUE(pixelChecksum(b, fromBitmap));
        EXPECT_EQ(fromBitmap, plainChecksum(b)) << w << "x" << h;
        ImageBuffer image;
        ASSERT_TRUE(image.loadFromBitmap(b));
        std::uint32_t fromBuffer = 0;
        ASSERT_TRUE(pixelChecksum(image, fromBuffer));
        EXPECT_EQ(fromBuffer, fromBitmap) << w << "x" << h;
    }
}

TEST(PixelChecksum, EqualCutsAgreeAndOnePixelChangesTheValue) {
    const Bitmap screen = randomPicture(60, 40, 7);
    Bitmap copy(60, 40);
    // Cut rectangles include their right and bottom edges: 20 to 36 is 17 columns and 10 to 21 is
    // 12 rows. Pasted at (3, 5), the face ends at (19, 16).
    copy.blit(screen.cut({20, 10, 36, 21}), 3, 5);  // the same 17 x 12 face elsewhere
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    ASSERT_TRUE(pixelChecksum(screen.cut({20, 10, 36, 21}), a));
    ASSERT_TRUE(pixelChecksum(copy.cut({3, 5, 19, 16}), b));
    EXPECT_EQ(a, b);
    Bitmap changed = screen.cut({20, 10, 36, 21});
    // This is the last pixel of the face, so a loop that stops one row or column early would miss
    // the change.
    changed.row(11)[16] ^= 0x010000;
    ASSERT_TRUE(pixelChecksum(changed, b));
    EXPECT_NE(a, b);
    // The byte that is not a colour does not count.
    changed.row(11)[16] ^= 0x01010000;
    // The second XOR undid the colour change and set a bit in the top byte, so the value must
    // return to a.
    ASSERT_TRUE(pixelChecksum(changed, b));
    EXPECT_EQ(a, b);
}

TEST(PixelChecksum, PalettedPicturesAndEmptyOnes) {
    ImageBuffer paletted;
    ASSERT_NE(paletted.create(4, 4, 8), nullptr);
    std::uint32_t value = 0;
    EXPECT_TRUE(pixelChecksum(paletted, value));
    // The call succeeds, but the value is the checksum's starting value: no byte of a paletted
    // picture enters it.
    EXPECT_EQ(value, 0xFFFFFFFFu);
    EXPECT_FALSE(pixelChecksum(ImageBuffer{}, value));
    EXPECT_FALSE(pixelChecksum(Bitmap{}, value));
}
