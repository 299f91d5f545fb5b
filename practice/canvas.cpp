/*
 * Draws shapes on a bitmap through a movable origin. Only pixel, blit, at and fill add the origin
 * and touch the bitmap; the other shapes work in canvas coordinates and go through pixel or fill,
 * so the shift is applied once. Curves and polygons use doubled coordinates, where a pixel's
 * centre is the odd number 2x + 1, to avoid fractions.
 */
#include "practice/canvas.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace brisquel::practice {

void Canvas::pixel(std::int32_t x, std::int32_t y, ColorRef c) {
    bmp_.setColor(x + origin_.x, y + origin_.y, c);
}

void Canvas::blit(const Bitmap& picture, std::int32_t x, std::int32_t y) {
    bmp_.blit(picture, x + origin_.x, y + origin_.y);
}

ColorRef Canvas::at(std::int32_t x, std::int32_t y) const {
    return bmp_.colorAt(x + origin_.x, y + origin_.y);
}

void Canvas::fill(const Rect& r, ColorRef c) {
    bmp_.fillRect(
        {r.left + origin_.x, r.top + origin_.y, r.right + origin_.x, r.bottom + origin_.y}, c);
}

void Canvas::frame(const Rect& r, ColorRef c, int t) {
    // Edges are inclusive, hence t - 1: a thickness of 1 fills a single row. The strips overlap in
    // the corners, harmless in one colour.
    fill({r.left, r.top, r.right, r.top + t - 1}, c);
    fill({r.left, r.bottom - t + 1, r.right, r.bottom}, c);
    fill({r.left, r.top, r.left + t - 1, r.bottom}, c);
    fill({r.right - t + 1, r.top, r.right, r.bottom}, c);
}

void Canvas::bevel(const Rect& r, ColorRef light, ColorRef dark, int t) {
    fill({r.left, r.top, r.right, r.top + t - 1}, light);
    fill({r.left, r.top, r.left + t - 1, r.bottom}, light);
    // Dark goes on last, so the bottom-left and top-right corners, shared by both colours, end up
    // dark.
    fill({r.left, r.bottom - t + 1, r.right, r.bottom}, dark);
    fill({r.right - t + 1, r.top, r.right, r.bottom}, dark);
}

void Canvas::roundRect(const Rect& r, int radius, ColorRef c) {
    const std::int64_t rr = static_cast<std::int64_t>(radius) * radius;
    for (std::int32_t y = r.top; y <= r.bottom; ++y) {
        // Distance from the corner circle's centre, measured at pixel centres (doubled).
        const std::int64_t dy = std::max<std::int64_t>(
            {0, 2 * (r.top + radius) - (2 * y + 1), (2 * y + 1) - 2 * (r.bottom + 1 - radius)});
        // Rows between the corner circles are full width, so they need no test per pixel. With
        // radius 0 this holds for the whole rectangle.
        if (dy == 0) {
            fill({r.left, y, r.right, y}, c);
            continue;
        }
        for (std::int32_t x = r.left; x <= r.right; ++x) {
            const std::int64_t dx = std::max<std::int64_t>(
                {0, 2 * (r.left + radius) - (2 * x + 1), (2 * x + 1) - 2 * (r.right + 1 - radius)});
            // Both distances are doubled, so the squared radius is multiplied by 4. With radius 4
            // the corner pixel has dx = dy = 7, and 98 > 64 leaves it out; one pixel further in on
            // both axes, 50 <= 64 is drawn.
            if (dx * dx + dy * dy <= 4 * rr) pixel(x, y, c);
        }
    }
}

void Canvas::ellipse(const Rect& r, ColorRef c) {
    const std::int64_t w = static_cast<std::int64_t>(r.right) - r.left + 1;
    const std::int64_t h = static_cast<std::int64_t>(r.bottom) - r.top + 1;
    if (w <= 0 || h <= 0) return;
    for (std::int32_t y = r.top; y <= r.bottom; ++y) {
        const std::int64_t dy = 2 * (y - r.top) + 1 - h;
        for (std::int32_t x = r.left; x <= r.right; ++x) {
            const std::int64_t dx = 2 * (x - r.left) + 1 - w;
            // The ellipse equation multiplied through by the squared width and height, which
            // avoids division. In a 4 by 4 box the corner gives 288 > 256 and stays empty, while
            // its neighbour gives 160 and is drawn.
            if (dx * dx * h * h + dy * dy * w * w <= w * w * h * h) pixel(x, y, c);
        }
    }
}

void Canvas::disc(std::int32_t cx, std::int32_t cy, int radius, ColorRef c) {
    // The box is 2 * radius + 1 pixels wide, so the disc is centred on a pixel.
    ellipse({cx - radius, cy - radius, cx + radius, cy + radius}, c);
}

namespace {

// The smallest whole number not below a / b, for b > 0.
std::int64_t ceilDiv(std::int64_t a, std::int64_t b) {
    // Division truncates towards zero, which already rounds negatives up: -7 / 2 gives -3, while 7
    // / 2 needs the added b - 1 to reach 4.
    return a >= 0 ? (a + b - 1) / b : -((-a) / b);
}

}  // namespace

void Canvas::polygon(std::initializer_list<Point> points, ColorRef c) {
    const std::vector<Point> p(points);
    if (p.size() < 3) return;
    std::int32_t top = p[0].y, bottom = p[0].y;
    for (const Point& q : p) {
        top = std::min(top, q.y);
        bottom = std::max(bottom, q.y);
    }
    std::vector<std::int64_t> starts;
    // The bottom row is left out because its pixel centres lie below the lowest vertex.
    for (std::int32_t y = top; y < bottom; ++y) {
        // Each edge that crosses the row's pixel centres (doubled coordinates) gives the first
        // column whose centre lies at or right of the crossing; by the even-odd rule the pixels
        // between the first and second such column, the third and fourth, ... are inside.
        const std::int64_t py = 2 * static_cast<std::int64_t>(y) + 1;
        starts.clear();
        for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
            std::int64_t yi = 2 * p[i].y, yj = 2 * p[j].y, xi = 2 * p[i].x, xj = 2 * p[j].x;
            // Doubled vertices are even and py is odd, so no vertex lies on the scan line.
            // Horizontal edges are skipped here, which keeps den from being zero.
            if ((yi > py) == (yj > py)) continue;
            // Ordering the ends by y makes den positive, as ceilDiv requires.
            if (yj < yi) {
                std::swap(yi, yj);
                std::swap(xi, xj);
            }
            // Crossing at num / den; the first column x with 2x + 1 >= num / den.
            const std::int64_t den = yj - yi;
            const std::int64_t num = xi * den + (xj - xi) * (py - yi);
            // For a square from (0, 0) to (4, 4), the crossings at doubled x 0 and 8 give columns
            // 0 and 4, so columns 0 to 3 are filled.
            starts.push_back(ceilDiv(num - den, 2 * den));
        }
        std::sort(starts.begin(), starts.end());
        for (std::size_t k = 0; k + 1 < starts.size(); k += 2) {
            if (starts[k] < starts[k + 1]) {
                fill({static_cast<std::int32_t>(starts[k]), y,
                      static_cast<std::int32_t>(starts[k + 1] - 1), y},
                     c);
            }
        }
    }
}

// Bresenham's algorithm, with dy kept negative so one error term serves both axes; a pass may step
// on both, making a diagonal move. From (0, 0) to (2, 1) it draws (0, 0), (1, 1) and (2, 1). Equal
// ends draw one pixel.
void Canvas::line(Point a, Point b, ColorRef c) {
    const std::int32_t dx = std::abs(b.x - a.x), sx = a.x < b.x ? 1 : -1;
    const std::int32_t dy = -std::abs(b.y - a.y), sy = a.y < b.y ? 1 : -1;
    std::int32_t err = dx + dy;
    for (;;) {
        pixel(a.x, a.y, c);
        if (a.x == b.x && a.y == b.y) return;
        const std::int32_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            a.x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            a.y += sy;
        }
    }
}

void Canvas::verticalGradient(const Rect& r, ColorRef top, ColorRef bottom) {
    // At least 1, so a single row does not divide by zero; on taller rectangles the last row gets
    // exactly the bottom colour.
    const int span = std::max(1, r.bottom - r.top);
    for (std::int32_t y = r.top; y <= r.bottom; ++y) {
        fill({r.left, y, r.right, y}, mix(top, bottom, y - r.top, span));
    }
}

void Canvas::stripes(const Rect& r, int period, int width, ColorRef c) {
    for (std::int32_t y = r.top; y <= r.bottom; ++y) {
        for (std::int32_t x = r.left; x <= r.right; ++x) {
            // The remainder of a negative sum is negative, so it is shifted into 0 to period - 1:
            // with period 5, a sum of -1 becomes 4.
            const int phase = ((x + y) % period + period) % period;
            if (phase < width) pixel(x, y, c);
        }
    }
}

ColorRef mix(ColorRef a, ColorRef b, int num, int den) {
    const auto channel = [&](int ca, int cb) {
        // Truncation leans towards a: from 10 to 0, one third of the way gives 10 - 3 = 7.
        return static_cast<std::uint8_t>(ca + (cb - ca) * num / den);
    };
    return rgb(channel(platform::redOf(a), platform::redOf(b)),
               channel(platform::greenOf(a), platform::greenOf(b)),
               channel(platform::blueOf(a), platform::blueOf(b)));
}

// Keeps no state, so a texture repeats exactly when redrawn. The arithmetic is unsigned, so
// negative positions and overflow wrap in a defined way.
int grain(std::int32_t x, std::int32_t y, std::uint32_t salt) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x9E3779B1u ^
                      static_cast<std::uint32_t>(y) * 0x85EBCA77u ^ salt * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return static_cast<int>(h & 0xFF);
}

}  // namespace brisquel::practice
