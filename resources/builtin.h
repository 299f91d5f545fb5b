#pragma once

#include <cstdint>
#include <span>

namespace brisquel::resources {

// The bytes of the built-in 24-bit BMP file of a picture id, empty when the program has none.
std::span<const std::uint8_t> builtinBitmap(int id);

}  // namespace brisquel::resources
