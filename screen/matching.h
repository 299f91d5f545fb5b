#pragma once

#include <cstdint>

#include "platform/bitmap.h"
#include "platform/desktop.h"

namespace brisquel::screen {

using platform::Bitmap;
using platform::ColorRef;
using platform::Point;
using platform::Rect;
using platform::Size;
using platform::WindowHandle;

// The latest capture of the game window; pixel (0, 0) is the window's outer top-left corner.
extern Bitmap windowCapture;
// The colour tolerance of the template searches and of findColourPixel; callers set it before
// a group of searches and put it back to 0 afterwards.
extern int matchTolerance;

// Rectangles here are inclusive on every side, in window coordinates unless the window is the
// desktop window, whose rectangles are screen coordinates.
void captureWindow(WindowHandle window, Bitmap& capture);
Bitmap cutRegion(WindowHandle window, const Rect& rect);
Bitmap loadTemplate(int id);
Size bitmapSize(const Bitmap& bitmap);

bool matchTemplate(const Bitmap& picture, const Bitmap& pattern, Point& found);
bool matchTemplateFuzzy(const Bitmap& picture, const Bitmap& pattern, Point& found, int percent);
bool findBitmapInRegion(WindowHandle window, const Bitmap& pattern, Point& found, const Rect& rect);
bool findBitmapInRegionFuzzy(WindowHandle window, const Bitmap& pattern, Point& found,
                             const Rect& rect, int percent);
bool findTemplate(WindowHandle window, int id, Point& found, const Rect& rect);
bool findTemplateFuzzy(WindowHandle window, int id, Point& found, const Rect& rect, int percent);

int countColour(const Bitmap& picture, ColorRef colour, int tolerance);
int countColourInRegion(WindowHandle window, ColorRef colour, const Rect& rect, int tolerance);
bool findColourPixel(const Bitmap& picture, ColorRef colour, Point& found, int x0, int y0, int x1,
                     int y1, int mode, int direction, bool inclusive);
bool thresholdToTwoColours(const Bitmap& picture, ColorRef keep, ColorRef other, Bitmap& output,
                           int tolerance);
bool pixelChecksum(const Bitmap& picture, std::uint32_t& value);

}  // namespace brisquel::screen
