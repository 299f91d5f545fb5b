#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/bitmap.h"
#include "platform/geometry.h"

namespace brisquel::platform {

// A top-level or child window of the desktop; 0 is "no window".
using WindowHandle = std::uint64_t;
constexpr WindowHandle kNoWindow = 0;

struct WindowInfo {
    std::string title;
    std::string className;
    Rect rect;  // outer rectangle in screen pixels, frame included; right = left + width
    bool visible = false;
    bool minimised = false;
    // Panels, docks, the desktop itself, menus, tooltips and the like: never a game window.
    bool shellRole = false;
    // A window of this program's own process: never a game window either. Where the toolkit's
    // window id is not the desktop's handle (Wayland), this is how the program knows its own
    // windows; on a scaled output its main window is large enough to pass for the game's.
    bool ownProcess = false;
    // The window stands for a whole monitor, where the desktop lists no windows: the game may
    // lie anywhere in its picture, not only where it lies in a browser's window.
    bool wholeMonitor = false;
};

struct ChildWindow {
    WindowHandle handle = kNoWindow;
    std::string title;
};

// Mouse input flags, in the numbers the game-reading code speaks.
enum MouseFlags : std::uint32_t {
    kMouseMove = 0x0001,
    kMouseLeftDown = 0x0002,
    kMouseLeftUp = 0x0004,
    kMouseRightDown = 0x0008,
    kMouseRightUp = 0x0010,
    kMouseMiddleDown = 0x0020,
    kMouseMiddleUp = 0x0040,
    kMouseAbsolute = 0x8000,
};

// Absolute mouse positions run from 0 to kNormalisedMax across the screen.
inline constexpr std::int32_t kNormalisedMax = 65535;

// The pixel that an absolute mouse position names on a screen `extent` pixels across: the one
// nearest to n * (extent - 1) / kNormalisedMax, n held within range; 0 on a screen of at most
// one pixel.
constexpr std::int32_t normalisedToPixel(std::int32_t normalised, std::int32_t extent) {
    if (extent <= 1) return 0;
    const std::int64_t n = std::clamp(normalised, 0, kNormalisedMax);
    return static_cast<std::int32_t>((n * (extent - 1) + kNormalisedMax / 2) / kNormalisedMax);
}

// Keys of a standard US keyboard; Minus is the main keyboard's "-" (a browser's zoom out with
// Control).
enum class Key { Control, Zero, Minus };

// The buttons of the physical mouse, before any swapping.
enum class PhysicalButton { Left, Right, Middle };

// Windows, capture and input of one desktop. Calls on a window that no longer exists report
// "not found" or false; none of them ends the process.
class Desktop {
  public:
    virtual ~Desktop() = default;

    // --- windows ---
    virtual WindowHandle desktopWindow() = 0;
    // Top-level client windows, front to back.
    virtual std::vector<WindowHandle> topLevelWindows() = 0;
    virtual std::optional<WindowInfo> windowInfo(WindowHandle w) = 0;
    virtual bool isWindow(WindowHandle w) = 0;
    // The frontmost visible top-level window whose outer rectangle holds the screen point.
    virtual WindowHandle windowAt(Point screen) = 0;
    // The deepest shown window under the pointer, child windows included (a control that is a
    // window of its own, such as a button); kNoWindow over the bare desktop.
    virtual WindowHandle windowUnderPointer() = 0;
    // The parent below the desktop, or kNoWindow for a top-level window.
    virtual WindowHandle parentOf(WindowHandle w) = 0;
    // All descendants in the system's order, with their titles.
    virtual std::vector<ChildWindow> descendants(WindowHandle w) = 0;
    virtual WindowHandle foregroundWindow() = 0;
    virtual bool setForegroundWindow(WindowHandle w) = 0;

    // --- capture ---
    // The inclusive screen rectangle as it shows now; parts off the screen are black.
    virtual Bitmap captureScreen(const Rect& inclusive) = 0;
    // The same into a picture the caller keeps and hands back at every capture; a backend that
    // can reuse its storage avoids allocating a window-sized picture on every tick.
    virtual void captureScreenInto(const Rect& inclusive, Bitmap& into) {
        into = captureScreen(inclusive);
    }

    // --- input ---
    // One mouse record: with kMouseAbsolute, dx and dy are in 0..kNormalisedMax across the
    // screen.
    virtual void sendMouseInput(std::int32_t dx, std::int32_t dy, std::uint32_t flags) = 0;
    virtual void sendKey(Key key, bool down) = 0;
    virtual Point cursorPos() = 0;
    virtual bool isButtonDown(PhysicalButton button) = 0;
    virtual bool buttonsSwapped() = 0;
    virtual bool isControlDown() = 0;
    // True when Control went down since the previous call.
    virtual bool controlPressedSinceLastQuery() = 0;
    virtual Size screenSize() = 0;
    // The desktop's scale where the window shows: how many screen pixels a browser draws for one
    // pixel of a page at 100 % zoom (2 on a 200 % desktop); 1 on an unscaled one.
    virtual double displayScale(WindowHandle w) = 0;

    // --- the session ---
    // Whether this desktop lists the windows of native Wayland programs. An X11 desktop sees
    // only programs that run through X11, so in a Wayland session a browser running as a Wayland
    // program is out of its sight.
    virtual bool seesWaylandWindows() { return false; }
    // Why this desktop stands in for one that would have seen the game (the user refused its
    // permission, no portal answered), in plain words for the user; empty when it does not.
    virtual std::string fallbackNotice() { return {}; }
};

}  // namespace brisquel::platform
