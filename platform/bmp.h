#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/bitmap.h"

namespace brisquel::platform {

// 24-bit uncompressed BMP files. Reading accepts bottom-up and top-down rows and any info header
// of 40 bytes or more; anything else (other depths, compression, truncated or inconsistent
// files, sizes that do not fit a Bitmap) gives a null Bitmap.
Bitmap readBmp(std::span<const std::uint8_t> bytes);
Bitmap readBmpFile(const std::string& path);

// The bytes of a 24-bit bottom-up BMP file of the picture; empty for a null bitmap.
std::vector<std::uint8_t> encodeBmp24(const Bitmap& bitmap);
// Writes the picture as a 24-bit BMP file; false when the bitmap is null or writing fails.
bool writeBmp24(const std::string& path, const Bitmap& bitmap);

}  // namespace brisquel::platform
