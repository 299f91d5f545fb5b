#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "platform/bitmap.h"

namespace brisquel {

// The 40-byte header at the start of a packed device-independent bitmap.
struct DibHeader {
    std::uint32_t size = 40;
    std::int32_t width = 0;
    std::int32_t height = 0;  // positive: rows stored bottom-up
    std::uint16_t planes = 1;
    std::uint16_t bitCount = 0;
    std::uint32_t compression = 0;
    std::uint32_t sizeImage = 0;
    std::int32_t xPelsPerMeter = 3780;
    std::int32_t yPelsPerMeter = 3780;
    std::uint32_t clrUsed = 0;
    std::uint32_t clrImportant = 0;
};

// A palette entry or a pixel's colour, in memory order.
struct RgbQuad {
    std::uint8_t blue = 0;
    std::uint8_t green = 0;
    std::uint8_t red = 0;
    std::uint8_t reserved = 0;
    friend bool operator==(const RgbQuad&, const RgbQuad&) = default;
};

// One picture held as a packed device-independent bitmap: the header, the palette (for 1, 4 and
// 8 bits per pixel) and the pixel rows, bottom row first, each row padded to 4 bytes, in one
// block. Pixel (x, y) counts y from the bottom row.
class ImageBuffer {
  public:
    ImageBuffer() = default;
    ImageBuffer(const ImageBuffer&) = delete;
    ImageBuffer& operator=(const ImageBuffer&) = delete;

    void release();
    // Makes an empty picture of the size; the depth becomes 1, 4, 8 or 24. Null on failure, with
    // the reason in lastErrorText().
    std::uint8_t* create(std::uint32_t width, std::uint32_t height, std::uint32_t bitsPerPixel);
    // Copies a picture in, as 24 bits per pixel. False for a null bitmap or when Create fails.
    bool loadFromBitmap(const platform::Bitmap& bitmap);

    std::uint32_t width() const {
        return header_.width > 0 ? static_cast<std::uint32_t>(header_.width) : 0;
    }
    std::uint32_t height() const {
        return header_.height > 0 ? static_cast<std::uint32_t>(header_.height) : 0;
    }
    std::uint32_t bitsPerPixel() const { return header_.bitCount; }
    std::uint32_t rowStride() const { return stride_; }
    bool isPaletted() const { return block_ != nullptr && header_.bitCount <= 8; }
    bool isValid() const { return block_ != nullptr; }
    const DibHeader& header() const { return header_; }
    // The whole block: header, palette and rows.
    const std::uint8_t* block() const { return block_.get(); }
    std::size_t blockSize() const { return blockSize_; }

    // The first byte of stored row `row` (0 is the bottom row of the picture), or null.
    std::uint8_t* rowBits(std::int64_t row);
    const std::uint8_t* rowBits(std::int64_t row) const;

    // Outside the picture this reads the bottom-left pixel (black without a block).
    RgbQuad pixelAt(std::int64_t x, std::int64_t y) const;
    // Outside the picture, or without a block, nothing changes.
    void setPixelAt(std::int64_t x, std::int64_t y, platform::ColorRef colour);

    // Palette entries; reads outside the palette give black, writes outside it do nothing.
    RgbQuad paletteColor(std::uint32_t index) const;
    void setPaletteColor(std::uint32_t index, platform::ColorRef colour);
    // The palette entry nearest to the colour (sum of squared differences), the first on ties.
    std::uint8_t nearestPaletteIndex(platform::ColorRef colour);

    // A copy of the picture as a top-down Bitmap; null when the buffer is empty.
    platform::Bitmap toDibSection() const;

    const std::string& lastErrorText() const { return lastError_; }

  private:
    struct FreeBlock {
        void operator()(std::uint8_t* p) const { std::free(p); }
    };

    std::uint32_t paletteSize() const { return isPaletted() ? header_.clrUsed : 0; }
    std::uint8_t* paletteBits() const { return block_.get() + sizeof(DibHeader); }
    std::uint32_t indexAt(std::uint32_t x, std::uint32_t y) const;
    void fail(const char* text);

    std::unique_ptr<std::uint8_t, FreeBlock> block_;
    std::size_t blockSize_ = 0;
    DibHeader header_;
    std::uint32_t stride_ = 0;
    std::uint8_t* rows_ = nullptr;
    std::string lastError_;
    struct CachedLookup {
        platform::ColorRef colour;
        std::uint8_t index;
    };
    std::optional<CachedLookup> lastLookup_;
};

}  // namespace brisquel
