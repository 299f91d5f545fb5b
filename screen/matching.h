#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "imaging/colour_ops.h"
#include "imaging/pixel_checksum.h"
#include "platform/bitmap.h"
#include "platform/desktop.h"

namespace brisquel::screen {

using platform::Bitmap;
using platform::ColorRef;
using platform::Point;
using platform::Rect;
using platform::Size;
using platform::WindowHandle;

// Rectangles here are inclusive on every side, in window coordinates unless the window is the
// desktop window, whose rectangles are screen coordinates.
void captureWindow(platform::Desktop& desktop, WindowHandle window, Bitmap& capture);
// A `templates/<id>.bmp` file beside the program wins over the built-in picture of the id; a
// missing picture gives a null bitmap. Pictures are read once per id and run.
Bitmap loadTemplate(int id);
Size bitmapSize(const Bitmap& bitmap);

// Picture operations that need no window.
using brisquel::countColour;
using brisquel::pixelChecksum;
using brisquel::thresholdToTwoColours;

struct TemplateEntry;

// The searches in one capture of the game window, each within the colour tolerance set for it.
// A search of the desktop window reads the screen of `desktop` instead of the capture.
class WindowMatcher {
  public:
    explicit WindowMatcher(platform::Desktop& desktop) : desktop_(&desktop) {}

    // The latest capture of the game window; pixel (0, 0) is the window's outer top-left corner.
    Bitmap capture;
    // The colour tolerance of the template searches and of findColourPixel; callers set it
    // before a group of searches and put it back to 0 afterwards.
    int tolerance = 0;

    // Takes a new capture of the window (a null bitmap when its rectangle cannot be read).
    void captureFrom(WindowHandle window) { captureWindow(*desktop_, window, capture); }
    Bitmap cutRegion(WindowHandle window, const Rect& rect) const;

    bool matchTemplate(const Bitmap& picture, const Bitmap& pattern, Point& found) const;
    bool matchTemplateFuzzy(const Bitmap& picture, const Bitmap& pattern, Point& found,
                            int percent) const;
    bool findBitmapInRegion(WindowHandle window, const Bitmap& pattern, Point& found,
                            const Rect& rect) const;
    bool findBitmapInRegionFuzzy(WindowHandle window, const Bitmap& pattern, Point& found,
                                 const Rect& rect, int percent) const;
    bool findTemplate(WindowHandle window, int id, Point& found, const Rect& rect) const;
    bool findTemplateFuzzy(WindowHandle window, int id, Point& found, const Rect& rect,
                           int percent) const;

    // Counts within the given tolerance, not the matcher's.
    int countColourInRegion(WindowHandle window, ColorRef colour, const Rect& rect,
                            int colourTolerance) const;
    // brisquel::findColourPixel within the matcher's tolerance.
    bool findColourPixel(const Bitmap& picture, ColorRef colour, Point& found, int x0, int y0,
                         int x1, int y1, int mode, int direction, bool inclusive) const;

    platform::Desktop& desktop() const { return *desktop_; }

    // Makes `picture` the template of the id for this matcher's searches, in place of any file
    // or built-in picture.
    void overrideTemplate(int id, Bitmap picture);

  private:
    std::shared_ptr<const TemplateEntry> templateFor(int id) const;

    platform::Desktop* desktop_;
    std::map<int, std::shared_ptr<const TemplateEntry>> overrides_;
};

}  // namespace brisquel::screen
