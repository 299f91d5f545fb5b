/*
 * Round-trips a tiny picture through the 24-bit BMP encoder and reader, and holds the encoded
 * bytes to hand-computed offsets. The tests start from sample(): one checks its bytes as encoded,
 * others overwrite header fields with put32 or cut the bytes short and expect a null Bitmap. A
 * seeded random run then damages headers and lengths together, and the last test goes through
 * files on disk.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <vector>

#include "platform/bmp.h"

using namespace brisquel::platform;

namespace {

// The coloured pixels are placed without symmetry and have unequal components, so flipped rows or
// swapped channels make a comparison with this picture fail.
Bitmap sample() {
    Bitmap b(3, 2);  // 3 pixels a row: 9 bytes plus 3 of padding in the file
    b.setColor(0, 0, rgb(255, 0, 0));
    b.setColor(2, 0, rgb(0, 150, 255));
    b.setColor(1, 1, rgb(12, 34, 56));
    return b;
}

// Writes low byte first, as BMP headers store numbers: -2 becomes FE FF FF FF. Four bytes must
// exist from `at` on.
void put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

TEST(Bmp, EncodesBottomUpWithPaddedRowsAndReadsBack) {
    const std::vector<std::uint8_t> bytes = encodeBmp24(sample());
    // 14 bytes of file header, 40 of info header and two rows of 12 give 78.
    ASSERT_EQ(bytes.size(), 14u + 40u + 12u * 2u);
    // The first stored row is the picture's bottom row: its middle pixel is (12, 34, 56).
    EXPECT_EQ(bytes[54 + 3], 56);
    // A pixel is stored blue, green, red, and the middle one starts 3 bytes into its row.
    EXPECT_EQ(bytes[54 + 4], 34);
    EXPECT_EQ(bytes[54 + 5], 12);
    EXPECT_EQ(readBmp(bytes), sample());
}

TEST(Bmp, ReadsTopDownRows) {
    std::vector<std::uint8_t> bytes = encodeBmp24(sample());
    // Turn the file top-down: negative height and the rows swapped.
    put32(bytes, 22, static_cast<std::uint32_t>(-2));
    // The headers fill bytes 0 to 53, the bottom row 54 to 65 and the top row 66 to 77.
    std::vector<std::uint8_t> swapped(bytes.begin(), bytes.begin() + 54);
    swapped.insert(swapped.end(), bytes.begin() + 66, bytes.end());
    swapped.insert(swapped.end(), bytes.begin() + 54, bytes.begin() + 66);
    EXPECT_EQ(readBmp(swapped), sample());
}

TEST(Bmp, BadFilesGiveANullBitmap) {
    const std::vector<std::uint8_t> good = encodeBmp24(sample());
    struct Case {
        const char* what;
        std::size_t at;
        std::uint32_t value;
    };
    // put32 always writes four bytes, so a value at 28 sets the 16-bit bit count and also the low
    // half of the compression field at 30.
    const Case cases[] = {
        {"8 bits per pixel", 28, 8 | (1u << 16)},  // bit count 8, compression 1 as well
        {"8 bits per pixel alone", 28, 8},
        {"zero width", 18, 0},
        {"negative width", 18, static_cast<std::uint32_t>(-3)},
        {"zero height", 22, 0},
        {"huge size", 18, 0x7FFFFFFF},
        {"smallest height", 22, 0x80000000u},
        {"compressed", 30, 1},
        {"pixels past the end", 10, 1000},
        {"pixels inside the header", 10, 20},
        {"short info header", 14, 12},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = good;
        put32(bytes, c.at, c.value);
        EXPECT_TRUE(readBmp(bytes).isNull()) << c.what;
    }
    std::vector<std::uint8_t> wrongMagic = good;
    wrongMagic[0] = 'X';
    EXPECT_TRUE(readBmp(wrongMagic).isNull());
    // The cuts fall before any header, inside the info header, right before the pixels and inside
    // the last row.
    for (std::size_t size : {std::size_t{0}, std::size_t{20}, std::size_t{54}, good.size() - 4}) {
        EXPECT_TRUE(readBmp(std::span(good.data(), size)).isNull()) << "truncated to " << size;
    }
    EXPECT_TRUE(encodeBmp24(Bitmap{}).empty());
}

TEST(Bmp, DamagedHeadersNeverReadOutsideTheFile) {
    const std::vector<std::uint8_t> good = encodeBmp24(sample());
    std::mt19937 random(5);
    // The fixed seed repeats the same damage on every run.
    for (int round = 0; round < 3000; ++round) {
        std::vector<std::uint8_t> bytes = good;
        for (int changes = 1 + static_cast<int>(random() % 4); changes > 0; --changes) {
            bytes[random() % 54] = static_cast<std::uint8_t>(random());
        }
        // The new length is 0 to 78, so the file can shrink but not grow.
        bytes.resize(random() % (bytes.size() + 1));
        const Bitmap b = readBmp(bytes);
        if (!b.isNull()) {
            // Padding and headers are left out of the product, which makes this a lower bound on
            // the bytes an accepted picture needs.
            EXPECT_LE(static_cast<std::size_t>(b.width()) * b.height() * 3, bytes.size());
        }
    }
}

TEST(Bmp, FilesRoundTripAndMissingFilesAreNull) {
    const char* artifacts = std::getenv("BRISQUEL_TEST_ARTIFACTS");
    const std::filesystem::path folder =
        artifacts ? std::filesystem::path(artifacts) : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "bmp_round_trip.bmp").string();
    ASSERT_TRUE(writeBmp24(path, sample()));
    EXPECT_EQ(readBmpFile(path), sample());
    EXPECT_TRUE(readBmpFile((folder / "no_such_picture.bmp").string()).isNull());
    // A folder is an existing path without a picture and has to read as null too.
    EXPECT_TRUE(readBmpFile(folder.string()).isNull());
    EXPECT_FALSE(writeBmp24(path, Bitmap{}));
}
