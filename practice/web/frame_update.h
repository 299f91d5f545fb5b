#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/bitmap.h"

// The binary message that carries a frame to the game page: the part of the picture that changed
// since the frame before, in the byte order the page's canvas takes (red, green, blue, alpha),
// coded in runs so that a whole new screen stays small. All numbers are little-endian.
//   bytes 0-3    frame number
//   bytes 4-11   x, y, width, height of the changed rectangle (16 bits each)
//   bytes 12-15  width and height of the whole picture (16 bits each)
//   then 32-bit words, row after row of the rectangle as one stream of pixels:
//     a count n with the top bit clear, then one pixel: n copies of that pixel;
//     a count n with the top bit set (n in the low 31 bits), then n pixels as they are.
namespace brisquel::practice {

inline constexpr std::size_t kFrameHeaderBytes = 16;
inline constexpr std::uint32_t kLiteralRun = 0x80000000u;

// The smallest rectangle holding every pixel that differs between the two pictures (exclusive
// right and bottom); the whole picture when `before` is null or of another size; nothing when
// they are equal.
std::optional<platform::Rect> changedRect(const platform::Bitmap& before,
                                          const platform::Bitmap& after);

// The message for `area` (exclusive right and bottom) of `picture`.
std::vector<std::uint8_t> encodeFrameUpdate(std::uint32_t frameNumber,
                                            const platform::Bitmap& picture,
                                            const platform::Rect& area);

}  // namespace brisquel::practice
