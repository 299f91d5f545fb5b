#pragma once

#include <cstdint>

#include "imaging/image_buffer.h"
#include "platform/bitmap.h"

namespace brisquel {

// A fingerprint of a picture's pixels: the blue, green and red bytes of every pixel, rows from
// the top down, run through a CRC-32 step (reflected polynomial 0xEDB88320) whose value is
// inverted after every byte, starting from 0xFFFFFFFF, with no final inversion. Equal pictures
// give equal values. False when there are no pixels; a paletted picture gives 0xFFFFFFFF.
bool pixelChecksum(const platform::Bitmap& picture, std::uint32_t& value);
bool pixelChecksum(const ImageBuffer& picture, std::uint32_t& value);

}  // namespace brisquel
