/*
 * Checks screencopyShapeFits against a table: a row must hold 4 bytes a pixel, so width 800 needs
 * a stride of at least 3200; more is padding, 3199 is refused, and so is a zero width or height.
 */
#include <gtest/gtest.h>

#include "platform/wayland/screencopy_shape.h"

namespace brisquel::platform {
namespace {

TEST(ScreencopyShape, RefusesARowShorterThanItsPixels) {
    const struct {
        std::uint32_t width, height, stride;
        bool fits;
    } cases[] = {
        {800, 600, 3200, true},    {800, 600, 3328, true},  // padded rows
        {800, 600, 3199, false},   {800, 600, 800, false},
        {0x40000000, 1, 0, false},  // 4 x width past 32 bits
        {0, 600, 3200, false},     {800, 0, 3200, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(screencopyShapeFits(c.width, c.height, c.stride), c.fits)
            << c.width << "x" << c.height << " stride " << c.stride;
    }
}

}  // namespace
}  // namespace brisquel::platform
