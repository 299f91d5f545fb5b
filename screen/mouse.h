#pragma once

#include <cstdint>
#include <optional>

#include "platform/desktop.h"
#include "platform/host.h"
#include "platform/random.h"

namespace brisquel::screen {

using platform::Point;
using platform::Rect;
using platform::WindowHandle;

// The pointer and the buttons of the host's desktop, moved and pressed as a user would, with
// the host's clock for the pauses and its pump while waiting. Where a press lands inside a
// rectangle, and how long a button stays down, come from the mouse's own generator.
class Mouse {
  public:
    explicit Mouse(const platform::Host& host) : host_(host) {}

    void seed(unsigned value) { random_.seed(value); }

    // Buttons as the user sees them: 0 left, 1 right, 2 middle.
    bool isPrimaryButtonDown();
    // The screen point of a window point; nothing when the window's rectangle cannot be read.
    std::optional<Point> windowToScreen(WindowHandle window, Point p);
    void moveMouseTo(int x, int y);
    // Presses at a random point of the rectangle (window coordinates, right and bottom
    // exclusive). Nothing is pressed, and false returned, when the window is gone, the primary
    // button is held, or another window lies over the point when the press is due; the pointer
    // goes back all the same when asked.
    bool clickInRect(WindowHandle window, const Rect& rect, int button, bool restorePointer,
                     bool doubleClick, std::uint32_t restoreDelayMs, std::uint32_t moveDelayMs);
    bool clickRect(WindowHandle window, const Rect& rect, int button, bool restorePointer,
                   std::uint32_t restoreDelayMs, std::uint32_t moveDelayMs);
    void drainMessageQueue();
    void waitPumping(std::uint32_t ms);
    // Whether the window point lies on the window: 0 <= x < width and 0 <= y < height.
    bool isInsideWindow(WindowHandle window, int x, int y);

  private:
    bool pointerOver(WindowHandle window);
    void pressAndRelease(std::uint32_t downFlags, std::uint32_t upFlags);

    platform::Host host_;
    platform::CrtRandom random_;
};

float pointDistance(int x1, int y1, int x2, int y2);

}  // namespace brisquel::screen
