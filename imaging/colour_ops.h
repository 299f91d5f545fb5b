#pragma once

#include "platform/bitmap.h"
#include "platform/geometry.h"

namespace brisquel {

// A pixel (0x00RRGGBB) matches a colour within tolerance t when each of its red, green and blue
// components k lies in v - t <= k <= v + t of the colour's component v.
constexpr bool pixelsWithin(std::uint32_t a, std::uint32_t b, int tolerance) {
    // Branch-free, so that loops over pixels vectorise.
    const int red = static_cast<int>((a >> 16) & 0xFF) - static_cast<int>((b >> 16) & 0xFF);
    const int green = static_cast<int>((a >> 8) & 0xFF) - static_cast<int>((b >> 8) & 0xFF);
    const int blue = static_cast<int>(a & 0xFF) - static_cast<int>(b & 0xFF);
    return ((red <= tolerance) & (-red <= tolerance) & (green <= tolerance) &
            (-green <= tolerance) & (blue <= tolerance) & (-blue <= tolerance)) != 0;
}

constexpr bool componentsWithin(std::uint32_t pixel, platform::ColorRef colour, int tolerance) {
    return pixelsWithin(pixel, platform::Bitmap::toPixel(colour), tolerance);
}

// The number of pixels of the picture within the tolerance of the colour.
int countColour(const platform::Bitmap& picture, platform::ColorRef colour, int tolerance);

// Looks for the colour in the area x0 <= x < x1, y0 <= y < y1 (y from the top; with `inclusive`
// the area takes x1 and y1 too), clipped to the picture; a negative start counts as 0.
// An area that starts outside the picture gives false and leaves `found` as it was; otherwise
// `found` becomes (-1, -1) and then the pixel the mode and direction pick:
//   mode 0, direction 0: the smallest x, topmost among equal x;
//   mode 0, direction 1: the largest x, topmost among equal x;
//   mode 1, direction 0: the topmost row with a match, its leftmost match;
//   mode 1, direction 1: the bottommost row with a match, its leftmost match.
// Other modes and directions find nothing.
bool findColourPixel(const platform::Bitmap& picture, platform::ColorRef colour,
                     platform::Point& found, int x0, int y0, int x1, int y1, int mode,
                     int direction, bool inclusive, int tolerance);

// Repaints a copy of the picture: pixels within the tolerance of `keep` become exactly `keep`,
// all others `other`. The copy goes to `output` (which may be the picture itself). True when at
// least one pixel kept the colour; a null picture gives false and leaves `output` alone.
bool thresholdToTwoColours(const platform::Bitmap& picture, platform::ColorRef keep,
                           platform::ColorRef other, platform::Bitmap& output, int tolerance);

}  // namespace brisquel
