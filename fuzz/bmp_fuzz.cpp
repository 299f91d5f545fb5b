// The BMP reader on any bytes: a file it accepts must survive a round trip through the writer
// unchanged, and its first row must hold the pixels a plain reading of the header points to.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/fuzz_check.h"
#include "platform/bmp.h"

namespace {

std::uint32_t le(const std::uint8_t* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using brisquel::platform::Bitmap;
    const Bitmap picture = brisquel::platform::readBmp(std::span(data, size));
    if (picture.isNull()) return 0;

    // The plain reading: 24-bit rows padded to four bytes from the pixel offset, bottom-up unless
    // the height is negative; the picture's top row is the file's last row or its first.
    FUZZ_CHECK(size >= 54);
    const std::uint32_t offset = le(data + 10, 4);
    const auto height = static_cast<std::int32_t>(le(data + 22, 4));
    const std::size_t stride = (static_cast<std::size_t>(picture.width()) * 3 + 3) / 4 * 4;
    const std::size_t topRow = height < 0 ? 0 : static_cast<std::size_t>(picture.height() - 1);
    const std::uint8_t* row = data + offset + topRow * stride;
    FUZZ_CHECK(offset + topRow * stride + static_cast<std::size_t>(picture.width()) * 3 <= size);
    for (std::int32_t x = 0; x < picture.width(); ++x) {
        const std::uint8_t* p = row + static_cast<std::size_t>(x) * 3;
        const std::uint32_t expected =
            (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
        FUZZ_CHECK((picture.row(0)[x] & 0x00FFFFFFu) == expected);
    }

    const Bitmap again = brisquel::platform::readBmp(brisquel::platform::encodeBmp24(picture));
    FUZZ_CHECK(again.size() == picture.size());
    for (std::int32_t y = 0; y < picture.height(); ++y) {
        for (std::int32_t x = 0; x < picture.width(); ++x) {
            FUZZ_CHECK((again.row(y)[x] & 0x00FFFFFFu) == (picture.row(y)[x] & 0x00FFFFFFu));
        }
    }
    return 0;
}
