#pragma once

#include "platform/bitmap.h"

// Integer drawing steps shared by the pictures.
namespace brisquel::art {

// The colour num/den of the way from a to b, rounded to nearest.
platform::ColorRef mix(platform::ColorRef a, platform::ColorRef b, int num, int den);

// Fills the inclusive rectangle with rows fading from `top` to `bottom`.
void fillRowsFading(platform::Bitmap& target, const platform::Rect& inclusive,
                    platform::ColorRef top, platform::ColorRef bottom);

// A one-pixel outline: `topLeft` on the top and left edges, `bottomRight` on the other two.
void drawEdge(platform::Bitmap& target, const platform::Rect& inclusive, platform::ColorRef topLeft,
              platform::ColorRef bottomRight);

// Lines one pixel thick, ends included.
void drawRow(platform::Bitmap& target, int x0, int x1, int y, platform::ColorRef c);
void drawColumn(platform::Bitmap& target, int x, int y0, int y1, platform::ColorRef c);

}  // namespace brisquel::art
