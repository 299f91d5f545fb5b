/*
 * Converts between BMP bytes in memory and Bitmap, with thin file wrappers around both directions.
 * readBmp checks the headers and the data length before it reads a pixel, and encodeBmp24 builds
 * the complete file image before writeBmp24 opens anything. Both directions share one row stride
 * rule, so what is written here can be read back.
 */
#include "platform/bmp.h"

#include <fstream>
#include <iterator>

#include "platform/files.h"

namespace brisquel::platform {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
// Files larger than this are not pictures the program reads.
constexpr std::uintmax_t kMaxFileSize = std::uintmax_t{1} << 30;

// Does no bounds check: the caller must ensure four bytes at `at`. Building the value by shifts
// makes it independent of the machine's byte order.
std::uint32_t read32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

std::uint16_t read16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Rows are padded to a multiple of four bytes. A width of 3 has 72 bits: (72 + 31) / 32 = 3 words,
// so 12 bytes, of which 9 are pixels.
std::int64_t rowStride24(std::int64_t width) {
    return (width * 24 + 31) / 32 * 4;
}

}  // namespace

Bitmap readBmp(std::span<const std::uint8_t> bytes) {
    // This minimum of 54 bytes covers the fixed header reads below, the last of which ends at byte
    // 33.
    if (bytes.size() < kFileHeaderSize + kInfoHeaderSize) return {};
    if (bytes[0] != 'B' || bytes[1] != 'M') return {};
    const std::uint64_t pixelOffset = read32(bytes, 10);
    const std::uint32_t infoSize = read32(bytes, 14);
    if (infoSize < kInfoHeaderSize || kFileHeaderSize + std::uint64_t{infoSize} > bytes.size()) {
        return {};
    }
    const std::int64_t width = static_cast<std::int32_t>(read32(bytes, 18));
    // The height is signed, and its sign gives the row order. Widening to 64 bits lets even the
    // lowest 32-bit value be negated below.
    const std::int64_t rawHeight = static_cast<std::int32_t>(read32(bytes, 22));
    const std::uint16_t planes = read16(bytes, 26);
    const std::uint16_t bits = read16(bytes, 28);
    const std::uint32_t compression = read32(bytes, 30);
    if (planes != 1 || bits != 24 || compression != 0) return {};

    const bool bottomUp = rawHeight > 0;
    const std::int64_t height = bottomUp ? rawHeight : -rawHeight;
    if (width <= 0 || height <= 0 || width * height > Bitmap::kMaxPixels) return {};

    const std::int64_t stride = rowStride24(width);
    // The last row needs only its pixels, not its padding.
    const std::uint64_t needed =
        pixelOffset + static_cast<std::uint64_t>(stride * (height - 1) + width * 3);
    // Pixels may not start inside the headers. A 2 x 2 picture at offset 54 has a stride of 8 and
    // needs 54 + 8 + 6 = 68 bytes, though its padded file has 70.
    if (pixelOffset < kFileHeaderSize + infoSize || needed > bytes.size()) return {};

    Bitmap out(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height));
    if (out.isNull()) return {};
    for (std::int64_t y = 0; y < height; ++y) {
        // In a bottom-up file of height 3, picture row 0 comes from file row 2.
        const std::int64_t fileRow = bottomUp ? height - 1 - y : y;
        const std::uint8_t* src = bytes.data() + pixelOffset + fileRow * stride;
        std::uint32_t* dst = out.row(static_cast<std::int32_t>(y));
        for (std::int64_t x = 0; x < width; ++x, src += 3) {
            // The unused top byte stays zero, as in toPixel(), so comparing pictures by whole
            // words works.
            dst[x] = static_cast<std::uint32_t>(src[0]) |
                     (static_cast<std::uint32_t>(src[1]) << 8) |
                     (static_cast<std::uint32_t>(src[2]) << 16);
        }
    }
    return out;
}

Bitmap readBmpFile(const std::string& path) {
    std::ifstream in(pathFromUtf8(path), std::ios::binary);
    if (!in) return {};
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // A failed tellg() gives -1, so this test catches it along with empty files, before the size
    // is used to allocate.
    if (size <= 0 || static_cast<std::uintmax_t>(size) > kMaxFileSize) return {};
    in.seekg(0, std::ios::beg);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // A read that delivers fewer bytes than asked for sets the fail state, so a partly read file
    // gives a null bitmap.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return {};
    return readBmp(bytes);
}

std::vector<std::uint8_t> encodeBmp24(const Bitmap& bitmap) {
    if (bitmap.isNull()) return {};
    const std::int64_t width = bitmap.width();
    const std::int64_t height = bitmap.height();
    const std::int64_t stride = rowStride24(width);
    const std::uint64_t imageSize = static_cast<std::uint64_t>(stride * height);
    const std::uint64_t fileSize = kFileHeaderSize + kInfoHeaderSize + imageSize;
    // The header stores the file size in 32 bits, so the sum is made in 64 bits and refused if it
    // does not fit.
    if (fileSize > 0xFFFFFFFFu) return {};

    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(fileSize));
    out.push_back('B');
    out.push_back('M');
    // The order of these calls is the header layout: the pixel offset, 54, must land at byte 10
    // and the info header size, 40, at byte 14, where readBmp looks for them.
    put32(out, static_cast<std::uint32_t>(fileSize));
    put32(out, 0);
    put32(out, kFileHeaderSize + kInfoHeaderSize);
    put32(out, kInfoHeaderSize);
    put32(out, static_cast<std::uint32_t>(width));
    // A positive height marks the rows as bottom-up, which is why the loop below starts with the
    // last row.
    put32(out, static_cast<std::uint32_t>(height));
    put16(out, 1);
    put16(out, 24);
    put32(out, 0);
    put32(out, static_cast<std::uint32_t>(imageSize));
    put32(out, 3780);  // 96 dots per inch
    put32(out, 3780);
    put32(out, 0);
    put32(out, 0);
    for (std::int64_t y = height - 1; y >= 0; --y) {
        const std::uint32_t* src = bitmap.row(static_cast<std::int32_t>(y));
        for (std::int64_t x = 0; x < width; ++x) {
            out.push_back(static_cast<std::uint8_t>(src[x]));
            out.push_back(static_cast<std::uint8_t>(src[x] >> 8));
            out.push_back(static_cast<std::uint8_t>(src[x] >> 16));
        }
        // Fills the row up to the stride: two zero bytes for a width of 2 (8 - 6), none for a
        // width of 4.
        out.insert(out.end(), static_cast<std::size_t>(stride - width * 3), 0);
    }
    return out;
}

bool writeBmp24(const std::string& path, const Bitmap& bitmap) {
    // Encoding comes before opening because opening truncates: a null bitmap thus leaves an
    // existing file untouched.
    const std::vector<std::uint8_t> bytes = encodeBmp24(bitmap);
    if (bytes.empty()) return false;
    std::ofstream out(pathFromUtf8(path), std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Flushing first brings out errors on bytes still buffered; an earlier failed write also makes
    // the result false.
    return static_cast<bool>(out.flush());
}

}  // namespace brisquel::platform
