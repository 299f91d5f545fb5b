#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/geometry.h"

namespace brisquel::platform {

// A colour as the game rules write it: 0x00BBGGRR, red in the low byte.
using ColorRef = std::uint32_t;

constexpr std::uint8_t redOf(ColorRef c) {
    return static_cast<std::uint8_t>(c & 0xFF);
}
constexpr std::uint8_t greenOf(ColorRef c) {
    return static_cast<std::uint8_t>((c >> 8) & 0xFF);
}
constexpr std::uint8_t blueOf(ColorRef c) {
    return static_cast<std::uint8_t>((c >> 16) & 0xFF);
}
constexpr ColorRef rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return static_cast<ColorRef>(r) | (static_cast<ColorRef>(g) << 8) |
           (static_cast<ColorRef>(b) << 16);
}

// An owned 32-bit picture, rows top-down, each pixel the bytes blue, green, red, unused in
// memory (the value 0x00RRGGBB as a little-endian word). A default-made Bitmap is null.
class Bitmap {
  public:
    Bitmap() = default;
    // Makes a black picture; sizes that are not positive or too large give a null bitmap.
    Bitmap(std::int32_t width, std::int32_t height);
    // Makes this a black picture of the given size as the constructor does, keeping its storage
    // when that is large enough: a picture taken again and again then allocates only once.
    void reset(std::int32_t width, std::int32_t height);

    static constexpr std::int64_t kMaxPixels = std::int64_t{1} << 28;

    bool isNull() const { return width_ <= 0 || height_ <= 0; }
    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }
    Size size() const { return {width_, height_}; }
    static constexpr int bitsPerPixel() { return 32; }

    std::uint32_t* row(std::int32_t y) {
        return pixels_.data() + static_cast<std::size_t>(y) * width_;
    }
    const std::uint32_t* row(std::int32_t y) const {
        return pixels_.data() + static_cast<std::size_t>(y) * width_;
    }
    std::uint32_t* data() { return pixels_.data(); }
    const std::uint32_t* data() const { return pixels_.data(); }

    // Pixel access in ColorRef (0x00BBGGRR) terms; outside the picture reads black and writes
    // nothing.
    ColorRef colorAt(std::int32_t x, std::int32_t y) const;
    void setColor(std::int32_t x, std::int32_t y, ColorRef c);
    void fill(ColorRef c);
    void fillRect(const Rect& inclusive, ColorRef c);

    // Copies the inclusive rectangle of this picture into a new one; parts outside are black.
    Bitmap cut(const Rect& inclusive) const;
    // Copies `src` onto this picture with its top-left corner at (x, y), clipped.
    void blit(const Bitmap& src, std::int32_t x, std::int32_t y);

    friend bool operator==(const Bitmap& a, const Bitmap& b) {
        return a.width_ == b.width_ && a.height_ == b.height_ && a.pixels_ == b.pixels_;
    }

    static constexpr std::uint32_t toPixel(ColorRef c) {
        return (static_cast<std::uint32_t>(redOf(c)) << 16) |
               (static_cast<std::uint32_t>(greenOf(c)) << 8) | blueOf(c);
    }
    static constexpr ColorRef toColorRef(std::uint32_t p) {
        return rgb(static_cast<std::uint8_t>((p >> 16) & 0xFF),
                   static_cast<std::uint8_t>((p >> 8) & 0xFF), static_cast<std::uint8_t>(p & 0xFF));
    }

  private:
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace brisquel::platform
