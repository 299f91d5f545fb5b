#include "imaging/pixel_checksum.h"

#include <array>

namespace brisquel {

namespace {

using Table = std::array<std::uint32_t, 256>;

constexpr Table makeTable() {
    Table t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
        t[i] = c;
    }
    return t;
}

// One byte of the plain CRC step.
constexpr Table kByte = makeTable();

// kTables[k] is the step of a byte followed by k zero bytes; with them twelve bytes, four
// pixels, go through at once.
constexpr std::array<Table, 12> makeTables() {
    std::array<Table, 12> tables{};
    tables[0] = kByte;
    for (std::size_t k = 1; k < tables.size(); ++k) {
        for (std::uint32_t i = 0; i < 256; ++i) {
            tables[k][i] = (tables[k - 1][i] >> 8) ^ kByte[tables[k - 1][i] & 0xFF];
        }
    }
    return tables;
}
constexpr std::array<Table, 12> kTables = makeTables();

// Inverting the value after every step equals running the plain step on value ^ kOffset and
// xoring kOffset back at the end, because the step is linear and kOffset solves
// step(kOffset, 0) ^ kOffset == 0xFFFFFFFF. That lets several bytes go through at once.
constexpr std::uint32_t kOffset = 0xFF00FF00u;
static_assert((kByte[kOffset & 0xFF] ^ (kOffset >> 8) ^ kOffset) == 0xFFFFFFFFu);

constexpr std::uint32_t kStart = 0xFFFFFFFFu ^ kOffset;

std::uint32_t byteOf(std::uint32_t word, int n) {
    return (word >> (8 * n)) & 0xFF;
}

// Feeds the bytes blue, green, red of four 0x00RRGGBB pixels.
inline std::uint32_t feedFourPixels(std::uint32_t c, const std::uint32_t* p) {
    c ^= (p[0] & 0x00FFFFFFu) | (p[1] << 24);
    return kTables[11][byteOf(c, 0)] ^ kTables[10][byteOf(c, 1)] ^ kTables[9][byteOf(c, 2)] ^
           kTables[8][byteOf(c, 3)] ^ kTables[7][byteOf(p[1], 1)] ^ kTables[6][byteOf(p[1], 2)] ^
           kTables[5][byteOf(p[2], 0)] ^ kTables[4][byteOf(p[2], 1)] ^ kTables[3][byteOf(p[2], 2)] ^
           kTables[2][byteOf(p[3], 0)] ^ kTables[1][byteOf(p[3], 1)] ^ kTables[0][byteOf(p[3], 2)];
}

// Feeds the bytes blue, green, red of one pixel.
inline std::uint32_t feedPixel(std::uint32_t c, std::uint32_t pixel) {
    c ^= pixel & 0x00FFFFFFu;
    return kTables[2][byteOf(c, 0)] ^ kTables[1][byteOf(c, 1)] ^ kTables[0][byteOf(c, 2)] ^
           (c >> 24);
}

inline std::uint32_t feedByte(std::uint32_t c, std::uint8_t b) {
    return kByte[(c ^ b) & 0xFF] ^ (c >> 8);
}

}  // namespace

bool pixelChecksum(const platform::Bitmap& picture, std::uint32_t& value) {
    value = 0xFFFFFFFFu;
    if (picture.isNull()) return false;
    // Rows follow each other without padding, so the picture is one run of pixels.
    const std::size_t size = static_cast<std::size_t>(picture.width()) * picture.height();
    const std::uint32_t* pixels = picture.data();
    std::uint32_t c = kStart;
    std::size_t i = 0;
    for (; i + 4 <= size; i += 4) c = feedFourPixels(c, pixels + i);
    for (; i < size; ++i) c = feedPixel(c, pixels[i]);
    value = c ^ kOffset;
    return true;
}

bool pixelChecksum(const ImageBuffer& picture, std::uint32_t& value) {
    value = 0xFFFFFFFFu;
    if (picture.isPaletted()) return true;
    if (!picture.isValid()) return false;
    std::uint32_t c = kStart;
    const std::size_t rowBytes = 3 * std::size_t{picture.width()};
    for (std::int64_t y = std::int64_t{picture.height()} - 1; y >= 0; --y) {
        const std::uint8_t* row = picture.rowBits(y);
        for (std::size_t i = 0; i < rowBytes; ++i) c = feedByte(c, row[i]);
    }
    value = c ^ kOffset;
    return true;
}

}  // namespace brisquel
