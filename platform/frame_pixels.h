#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/bitmap.h"
#include "platform/geometry.h"

namespace brisquel::platform {

// A picture that a compositor hands over in memory: `size` pixels of 4 bytes, each row `stride`
// bytes after the one above it (negative for a picture stored bottom row first, `first` then
// pointing at its top row), each pixel the bytes blue, green, red, unused, or red, green, blue,
// unused when `redFirst`.
struct FramePixels {
    const void* first = nullptr;
    Size size;
    std::ptrdiff_t stride = 0;
    bool redFirst = false;
};

// Copies the region of the frame (frame pixels, right = left + width) into `into` with its
// top-left corner at (x, y), as 0x00RRGGBB pixels. Only what lies in both the frame and `into`
// is written; the rest of `into` keeps what it held.
void copyFramePixels(const FramePixels& frame, const Rect& region, Bitmap& into, std::int32_t x,
                     std::int32_t y);

}  // namespace brisquel::platform
