#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace brisquel::resources {

// One built-in picture: the bytes of its 24-bit BMP file.
struct BuiltinPicture {
    int id;
    const std::uint8_t* data;
    std::size_t size;
};

// Every built-in picture in increasing id order; generated at build time.
std::span<const BuiltinPicture> builtinPictures();

}  // namespace brisquel::resources
