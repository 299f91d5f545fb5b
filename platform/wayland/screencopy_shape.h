#pragma once

#include <cstdint>

namespace brisquel::platform {

// Whether a screencopy buffer of the shape the compositor announces holds its picture: every
// known format takes 4 bytes a pixel, so each row needs a stride of at least 4 x width bytes,
// or reading the last row would run past the buffer.
constexpr bool screencopyShapeFits(std::uint32_t width, std::uint32_t height,
                                   std::uint32_t stride) {
    return width > 0 && height > 0 && std::uint64_t{stride} >= std::uint64_t{width} * 4;
}

}  // namespace brisquel::platform
