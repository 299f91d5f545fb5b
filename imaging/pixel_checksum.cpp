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

// The step of a byte followed by one and by two zero bytes, to take three bytes at once.
constexpr Table shifted(const Table& previous) {
    Table t{};
    for (std::uint32_t i = 0; i < 256; ++i) t[i] = (previous[i] >> 8) ^ kByte[previous[i] & 0xFF];
    return t;
}
constexpr Table kByteThenOne = shifted(kByte);
constexpr Table kByteThenTwo = shifted(kByteThenOne);

// Inverting the value after every step equals running the plain step on value ^ kOffset and
// xoring kOffset back at the end, because the step is linear and kOffset solves
// step(kOffset, 0) ^ kOffset == 0xFFFFFFFF. That lets three bytes go through at once.
constexpr std::uint32_t kOffset = 0xFF00FF00u;
static_assert((kByte[kOffset & 0xFF] ^ (kOffset >> 8) ^ kOffset) == 0xFFFFFFFFu);

constexpr std::uint32_t kStart = 0xFFFFFFFFu ^ kOffset;

// Feeds the three bytes blue, green, red of a 0x00RRGGBB pixel.
inline std::uint32_t feedPixel(std::uint32_t c, std::uint32_t pixel) {
    c ^= pixel & 0x00FFFFFFu;
    return kByteThenTwo[c & 0xFF] ^ kByteThenOne[(c >> 8) & 0xFF] ^ kByte[(c >> 16) & 0xFF] ^
           (c >> 24);
}

inline std::uint32_t feedByte(std::uint32_t c, std::uint8_t b) {
    return kByte[(c ^ b) & 0xFF] ^ (c >> 8);
}

}  // namespace

bool pixelChecksum(const platform::Bitmap& picture, std::uint32_t& value) {
    value = 0xFFFFFFFFu;
    if (picture.isNull()) return false;
    std::uint32_t c = kStart;
    for (std::int32_t y = 0; y < picture.height(); ++y) {
        const std::uint32_t* row = picture.row(y);
        for (std::int32_t x = 0; x < picture.width(); ++x) c = feedPixel(c, row[x]);
    }
    value = c ^ kOffset;
    return true;
}

bool pixelChecksum(const CxImage& picture, std::uint32_t& value) {
    value = 0xFFFFFFFFu;
    if (picture.IsPaletted()) return true;
    if (!picture.IsValid()) return false;
    std::uint32_t c = kStart;
    const std::size_t rowBytes = 3 * std::size_t{picture.Width()};
    for (std::int64_t y = std::int64_t{picture.Height()} - 1; y >= 0; --y) {
        const std::uint8_t* row = picture.RowBits(y);
        for (std::size_t i = 0; i < rowBytes; ++i) c = feedByte(c, row[i]);
    }
    value = c ^ kOffset;
    return true;
}

}  // namespace brisquel
