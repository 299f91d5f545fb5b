/*
 * Builds the shared drawing steps on two line helpers, which fill one-pixel rectangles and ignore
 * reversed ends, and on a colour mix done per channel.
 */
#include "resources/art/draw.h"

namespace brisquel::art {

using platform::ColorRef;

namespace {

// The division truncates towards zero, so half the divisor is added with the sign of b - a.
// Halfway from 0 to 5 gives 12 / 4 = 3; from 5 to 0 it gives 5 - 3 = 2.
std::uint8_t mixChannel(int a, int b, int num, int den) {
    return static_cast<std::uint8_t>(a + ((b - a) * num * 2 + (b >= a ? den : -den)) / (2 * den));
}

}  // namespace

ColorRef mix(ColorRef a, ColorRef b, int num, int den) {
    if (den <= 0) return a;
    return platform::rgb(mixChannel(platform::redOf(a), platform::redOf(b), num, den),
                         mixChannel(platform::greenOf(a), platform::greenOf(b), num, den),
                         mixChannel(platform::blueOf(a), platform::blueOf(b), num, den));
}

void fillRowsFading(platform::Bitmap& target, const platform::Rect& r, ColorRef top,
                    ColorRef bottom) {
    const int span = r.bottom - r.top;
    // A single row has span 0; dividing by 1 instead keeps it at the top colour.
    for (int y = r.top; y <= r.bottom; ++y)
        drawRow(target, r.left, r.right, y, mix(top, bottom, y - r.top, span > 0 ? span : 1));
}

void drawEdge(platform::Bitmap& target, const platform::Rect& r, ColorRef topLeft,
              ColorRef bottomRight) {
    drawRow(target, r.left, r.right, r.top, topLeft);
    drawColumn(target, r.left, r.top, r.bottom, topLeft);
    // Starting one pixel in leaves the bottom-left corner to topLeft.
    drawRow(target, r.left + 1, r.right, r.bottom, bottomRight);
    drawColumn(target, r.right, r.top + 1, r.bottom, bottomRight);
}

void drawRow(platform::Bitmap& target, int x0, int x1, int y, ColorRef c) {
    if (x0 > x1) return;
    target.fillRect({x0, y, x1, y}, c);
}

void drawColumn(platform::Bitmap& target, int x, int y0, int y1, ColorRef c) {
    if (y0 > y1) return;
    target.fillRect({x, y0, x, y1}, c);
}

}  // namespace brisquel::art
