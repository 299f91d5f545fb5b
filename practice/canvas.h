#pragma once

#include <cstdint>
#include <initializer_list>

#include "platform/bitmap.h"
#include "platform/geometry.h"

// Integer drawing on a Bitmap: every shape is decided per pixel centre with whole-number
// arithmetic, so a frame is the same bytes on every machine. Rectangles are inclusive.
namespace brisquel::practice {

using platform::Bitmap;
using platform::ColorRef;
using platform::Point;
using platform::Rect;
using platform::rgb;

class Canvas {
  public:
    explicit Canvas(Bitmap& target, Point origin = {0, 0}) : bmp_(target), origin_(origin) {}

    // A canvas whose coordinates start at `by` from this one's.
    Canvas moved(Point by) const { return Canvas(bmp_, {origin_.x + by.x, origin_.y + by.y}); }

    void pixel(std::int32_t x, std::int32_t y, ColorRef c);
    // Copies a picture with its top-left corner at (x, y).
    void blit(const Bitmap& picture, std::int32_t x, std::int32_t y);
    ColorRef at(std::int32_t x, std::int32_t y) const;
    void fill(const Rect& r, ColorRef c);
    // A border `thickness` pixels wide along the inside of the rectangle.
    void frame(const Rect& r, ColorRef c, int thickness = 1);
    // Light top and left edges, dark bottom and right edges.
    void bevel(const Rect& r, ColorRef light, ColorRef dark, int thickness = 1);
    // A rectangle with its corners cut round with the given radius.
    void roundRect(const Rect& r, int radius, ColorRef c);
    // The ellipse inscribed in the rectangle.
    void ellipse(const Rect& r, ColorRef c);
    void disc(std::int32_t cx, std::int32_t cy, int radius, ColorRef c);
    // A convex or concave polygon, filled by the even-odd rule over pixel centres.
    void polygon(std::initializer_list<Point> points, ColorRef c);
    void line(Point a, Point b, ColorRef c);
    // Rows from `top` colour to `bottom` colour, in whole-number steps.
    void verticalGradient(const Rect& r, ColorRef top, ColorRef bottom);
    // Diagonal stripes `width` pixels wide every `period` pixels, rising to the right.
    void stripes(const Rect& r, int period, int width, ColorRef c);

  private:
    Bitmap& bmp_;
    Point origin_;
};

// Mixes two colours, `num` / `den` of the way from a to b, rounding down.
ColorRef mix(ColorRef a, ColorRef b, int num, int den);
// A small, fixed pseudo-random value 0..255 of a pixel position, for textures.
int grain(std::int32_t x, std::int32_t y, std::uint32_t salt = 0);

}  // namespace brisquel::practice
