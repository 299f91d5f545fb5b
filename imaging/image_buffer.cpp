/*
 * Keeps a picture in one allocated block laid out as header, palette and bottom-up rows, and
 * converts it from and to the platform's top-down bitmap. Creating a picture drops the old one
 * first, then fixes the size, depth, stride and row pointer that the pixel methods use. Pixels of
 * paletted pictures go through the palette: reads look an index up, writes store the index of the
 * nearest entry. A one-entry cache of that search lasts until the palette or the block changes.
 */
#include "imaging/image_buffer.h"

#include <bit>
#include <cstring>
#include <limits>

namespace brisquel {

static_assert(sizeof(DibHeader) == 40, "the header is stored byte for byte at the block's start");
static_assert(std::endian::native == std::endian::little, "the block is a little-endian DIB");

namespace {

// Pictures whose width x height x bits, divided by 256, exceeds this are refused.
constexpr std::uint64_t kMaxMemory = 256'000'000;

// Rounds up to the next supported depth, with 24 as the ceiling: 0 becomes 1, 2 becomes 4, 5
// becomes 8, and both 16 and 32 become 24.
std::uint32_t normalisedDepth(std::uint32_t bits) {
    if (bits <= 1) return 1;
    if (bits <= 4) return 4;
    if (bits <= 8) return 8;
    return 24;
}

}  // namespace

void ImageBuffer::release() {
    block_.reset();
    blockSize_ = 0;
    header_ = DibHeader{};
    stride_ = 0;
    rows_ = nullptr;
    // The remembered index belongs to the palette just freed. The last error text, by contrast,
    // survives a release.
    lastLookup_.reset();
}

void ImageBuffer::fail(const char* text) {
    lastError_.assign(text, std::min<std::size_t>(std::strlen(text), 255));
}

std::uint8_t* ImageBuffer::create(std::uint32_t width, std::uint32_t height,
                                  std::uint32_t bitsPerPixel) {
    // The old picture goes before the arguments are checked, so a failed call leaves the buffer
    // empty rather than unchanged.
    release();
    if (width == 0 || height == 0) {
        fail("ImageBuffer::Create : width and height must be greater than zero");
        return nullptr;
    }
    const std::uint32_t bits = normalisedDepth(bitsPerPixel);
    // The product is taken in 64 bits: in 32 bits it wraps and lets huge pictures through.
    const std::uint64_t product = std::uint64_t{width} * height * bits;
    constexpr auto kMaxSide = static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max());
    if ((product >> 8) > kMaxMemory || width > kMaxSide || height > kMaxSide) {
        fail("CXIMAGE_MAX_MEMORY exceeded");
        return nullptr;
    }

    // Rounds the row's bits up to whole 32-bit words: 5 pixels at 24 bits are 120 bits, which take
    // 4 words or 16 bytes, one of them padding.
    const std::uint64_t stride = (std::uint64_t{width} * bits + 31) / 32 * 4;
    const std::uint64_t imageSize = stride * height;
    // One entry for each possible index: 2, 16 or 256 entries for 1, 4 or 8 bits, and none at 24.
    const std::uint32_t paletteSize = bits <= 8 ? (1u << bits) : 0;
    const std::uint64_t total = sizeof(DibHeader) + 4ull * paletteSize + imageSize;
    // The header stores the image size in 32 bits, which the earlier limit does not ensure: 50000
    // x 50000 at 24 bits passes it, yet needs 7,500,000,000 bytes.
    if (imageSize > std::numeric_limits<std::uint32_t>::max() ||
        total > std::numeric_limits<std::size_t>::max()) {
        fail("CXIMAGE_MAX_MEMORY exceeded");
        return nullptr;
    }
    // calloc leaves the palette zero and does not touch the pages of a large picture.
    std::unique_ptr<std::uint8_t, FreeBlock> block(
        static_cast<std::uint8_t*>(std::calloc(static_cast<std::size_t>(total), 1)));
    if (!block) {
        fail("ImageBuffer::Create can't allocate memory");
        return nullptr;
    }

    header_ = DibHeader{};
    header_.width = static_cast<std::int32_t>(width);
    header_.height = static_cast<std::int32_t>(height);
    header_.bitCount = static_cast<std::uint16_t>(bits);
    header_.sizeImage = static_cast<std::uint32_t>(imageSize);
    header_.clrUsed = paletteSize;
    // The block gets its own copy of the header so that it forms a complete bitmap; the methods
    // here read the member instead.
    std::memcpy(block.get(), &header_, sizeof(DibHeader));

    block_ = std::move(block);
    blockSize_ = static_cast<std::size_t>(total);
    stride_ = static_cast<std::uint32_t>(stride);
    rows_ = block_.get() + sizeof(DibHeader) + 4 * std::size_t{paletteSize};
    return block_.get();
}

bool ImageBuffer::loadFromBitmap(const platform::Bitmap& bitmap) {
    // Releasing before the null test means that a null bitmap also empties the buffer.
    release();
    if (bitmap.isNull()) return false;
    const auto width = static_cast<std::uint32_t>(bitmap.width());
    const auto height = static_cast<std::uint32_t>(bitmap.height());
    if (!create(width, height, platform::Bitmap::bitsPerPixel())) return false;
    for (std::uint32_t y = 0; y < height; ++y) {
        // The bitmap's row 0 is the top and the block's row 0 is the bottom, so the rows are taken
        // in reverse. With height 3, stored row 0 comes from source row 2.
        const std::uint32_t* src = bitmap.row(static_cast<std::int32_t>(height - 1 - y));
        std::uint8_t* dst = rowBits(y);
        for (std::uint32_t x = 0; x < width; ++x, dst += 3) {
            // The low byte of a source pixel is blue, which gives the blue, green, red order of
            // the block. The top byte is dropped.
            dst[0] = static_cast<std::uint8_t>(src[x]);
            dst[1] = static_cast<std::uint8_t>(src[x] >> 8);
            dst[2] = static_cast<std::uint8_t>(src[x] >> 16);
        }
    }
    return true;
}

std::uint8_t* ImageBuffer::rowBits(std::int64_t row) {
    if (!block_ || row < 0 || row >= header_.height) return nullptr;
    return rows_ + static_cast<std::size_t>(row) * stride_;
}

const std::uint8_t* ImageBuffer::rowBits(std::int64_t row) const {
    // The cast is sound because the other overload changes no member, and the pointer becomes
    // const again on return.
    return const_cast<ImageBuffer*>(this)->rowBits(row);
}

// Does no range check, so callers must pass a position inside a paletted picture. The leftmost
// pixel sits in the highest bits: at 4 bits x = 5 is the low half of byte 2, and at 1 bit x = 10
// is bit 5 of byte 1.
std::uint32_t ImageBuffer::indexAt(std::uint32_t x, std::uint32_t y) const {
    const std::uint8_t* row = rowBits(y);
    switch (header_.bitCount) {
        case 8:
            return row[x];
        case 4:
            return (row[x / 2] >> ((x % 2 == 0) ? 4 : 0)) & 0x0F;
        default:
            return (row[x / 8] >> (7 - x % 8)) & 0x01;
    }
}

RgbQuad ImageBuffer::pixelAt(std::int64_t x, std::int64_t y) const {
    if (!block_) return {};
    if (x < 0 || y < 0 || x >= header_.width || y >= header_.height) {
        // This pixel exists whenever there is a block, since create() refuses a zero width or
        // height.
        x = 0;
        y = 0;
    }
    const auto ux = static_cast<std::uint32_t>(x);
    const auto uy = static_cast<std::uint32_t>(y);
    if (isPaletted()) return paletteColor(indexAt(ux, uy));
    const std::uint8_t* p = rowBits(uy) + 3 * std::size_t{ux};
    return {p[0], p[1], p[2], 0};
}

void ImageBuffer::setPixelAt(std::int64_t x, std::int64_t y, platform::ColorRef colour) {
    if (!block_ || x < 0 || y < 0 || x >= header_.width || y >= header_.height) return;
    const auto ux = static_cast<std::uint32_t>(x);
    std::uint8_t* row = rowBits(y);
    if (!isPaletted()) {
        std::uint8_t* p = row + 3 * std::size_t{ux};
        p[0] = platform::blueOf(colour);
        p[1] = platform::greenOf(colour);
        p[2] = platform::redOf(colour);
        return;
    }
    // A paletted picture can hold only its palette's colours, so reading the pixel back may give a
    // different colour from the one set.
    const std::uint8_t index = nearestPaletteIndex(colour);
    switch (header_.bitCount) {
        case 8:
            row[ux] = index;
            break;
        case 4: {
            const int shift = (ux % 2 == 0) ? 4 : 0;
            // Clears only this pixel's half of the byte before inserting the index, which keeps
            // the neighbour sharing that byte.
            row[ux / 2] = static_cast<std::uint8_t>((row[ux / 2] & ~(0x0F << shift)) |
                                                    ((index & 0x0F) << shift));
            break;
        }
        default: {
            const int shift = 7 - static_cast<int>(ux % 8);
            row[ux / 8] =
                static_cast<std::uint8_t>((row[ux / 8] & ~(1 << shift)) | ((index & 1) << shift));
            break;
        }
    }
}

RgbQuad ImageBuffer::paletteColor(std::uint32_t index) const {
    if (index >= paletteSize()) return {};
    const std::uint8_t* p = paletteBits() + 4 * std::size_t{index};
    return {p[0], p[1], p[2], p[3]};
}

void ImageBuffer::setPaletteColor(std::uint32_t index, platform::ColorRef colour) {
    if (index >= paletteSize()) return;
    std::uint8_t* p = paletteBits() + 4 * std::size_t{index};
    p[0] = platform::blueOf(colour);
    p[1] = platform::greenOf(colour);
    p[2] = platform::redOf(colour);
    p[3] = 0;
    // A changed entry can make another index the nearest, so the remembered answer no longer
    // holds.
    lastLookup_.reset();
}

std::uint8_t ImageBuffer::nearestPaletteIndex(platform::ColorRef colour) {
    // Setting many pixels in a row to one colour searches the palette once.
    if (lastLookup_ && lastLookup_->colour == colour) return lastLookup_->index;
    const int red = platform::redOf(colour);
    const int green = platform::greenOf(colour);
    const int blue = platform::blueOf(colour);
    // Above the largest possible distance, 3 x 255 x 255 = 195,075, so the first entry is always
    // taken as a candidate. In a fresh all-black palette every colour therefore gets index 0.
    long best = 200'000;
    std::uint8_t found = 0;
    for (std::uint32_t i = 0; i < paletteSize(); ++i) {
        const RgbQuad entry = paletteColor(i);
        const long distance = (entry.red - red) * (entry.red - red) +
                              (entry.green - green) * (entry.green - green) +
                              (entry.blue - blue) * (entry.blue - blue);
        if (distance < best) {
            best = distance;
            found = static_cast<std::uint8_t>(i);
            if (distance == 0) break;
        }
    }
    lastLookup_ = CachedLookup{colour, found};
    return found;
}

platform::Bitmap ImageBuffer::toDibSection() const {
    if (!block_) return {};
    platform::Bitmap out(header_.width, header_.height);
    if (out.isNull()) return {};
    const std::uint32_t columns = width();
    const std::uint32_t rows = height();
    for (std::uint32_t y = 0; y < rows; ++y) {
        std::uint32_t* dst = out.row(static_cast<std::int32_t>(rows - 1 - y));
        for (std::uint32_t x = 0; x < columns; ++x) {
            // Reading through pixelAt() resolves palette indexes, so one loop serves all four
            // depths.
            const RgbQuad c = pixelAt(x, y);
            dst[x] = c.blue | (std::uint32_t{c.green} << 8) | (std::uint32_t{c.red} << 16);
        }
    }
    return out;
}

}  // namespace brisquel
