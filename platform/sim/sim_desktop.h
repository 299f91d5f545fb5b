#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/bitmap.h"
#include "platform/clock.h"
#include "platform/desktop.h"

namespace brisquel::platform {

// What a simulated window hears of the pointer, in its own window coordinates (0, 0 is the
// top-left corner of its outer rectangle). Buttons are the user's: 0 primary, 1 secondary,
// 2 middle, after any swapping of the physical buttons.
struct SimMouseEvent {
    enum class Kind { Move, Down, Up };
    Kind kind = Kind::Move;
    int button = 0;
    Point at;
};

// A window of the simulated desktop. `rect` is the outer rectangle in screen pixels
// (right = left + width). A window with a parent is a child: it is listed among its parent's
// descendants for the title search, but it neither draws nor takes input itself.
struct SimWindow {
    std::string title;
    std::string className;
    Rect rect;
    bool visible = true;
    bool minimised = false;
    bool shellRole = false;
    // Reported as a window of the program's own process.
    bool ownProcess = false;
    // Stands for a whole monitor, as on a desktop that lists no windows.
    bool wholeMonitor = false;
    // Stays above every window that is not topmost, like an always-on-top window.
    bool topmost = false;
    WindowHandle parent = kNoWindow;
    // Draws the window's pixels into a black canvas of the window's size, at every capture.
    std::function<void(Bitmap& canvas)> draw;
    // Pointer moves and button presses that land on the window.
    std::function<void(const SimMouseEvent&)> onMouse;
    // Keys while the window is the foreground window.
    std::function<void(Key key, bool down)> onKey;

    // A draw callback that shows a fixed picture.
    static std::function<void(Bitmap&)> picture(Bitmap image);
};

// One mouse record as the program sent it, with the screen pixel the pointer stood on after it
// and the tick count of the desktop's clock when it arrived.
struct SimMouseRecord {
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    std::uint32_t flags = 0;
    Point at;
    std::uint32_t tick = 0;
};

struct SimKeyRecord {
    Key key = Key::Control;
    bool down = false;
    std::uint32_t tick = 0;
};

using SimInputRecord = std::variant<SimMouseRecord, SimKeyRecord>;

// An in-memory desktop for tests and virtual-time runs: windows with a stacking order, pixels
// composed back to front over a background, a pointer with physical buttons, Control, and a
// log of every input the program sent. Absolute mouse numbers map back to pixels as on a real
// desktop (normalisedToPixel), the inverse of the program's own scaling. Used on one thread.
class SimDesktop final : public Desktop {
  public:
    static constexpr WindowHandle kDesktopHandle = 1;

    explicit SimDesktop(Size screen = {1920, 1080});

    // --- arranging windows, as a user or another program would ---
    // A new top-level window comes to the front of its band (topmost or not); a child joins
    // its parent's descendants. Returns kNoWindow for a child of an unknown parent.
    WindowHandle addWindow(SimWindow window);
    // Adds a window that another window system made (a program's own window, by its native
    // handle). False when the handle is taken, reserved, or the parent is unknown.
    bool adoptWindow(WindowHandle handle, SimWindow window);
    // Live windows can be changed in place; null for unknown handles.
    SimWindow* window(WindowHandle w);
    void moveWindow(WindowHandle w, const Rect& rect);
    void raiseWindow(WindowHandle w);
    void lowerWindow(WindowHandle w);
    // Minimising the foreground window hands the foreground to the frontmost shown window.
    void minimiseWindow(WindowHandle w, bool minimised = true);
    // Closes the window and its descendants.
    void closeWindow(WindowHandle w);
    void setBackground(ColorRef colour);
    // The desktop's scale, as displayScale reports it for every window.
    void setDisplayScale(double scale) { scale_ = scale; }
    // Whether the desktop takes itself for one that sees Wayland windows.
    void setSeesWaylandWindows(bool sees) { seesWayland_ = sees; }
    // What fallbackNotice reports.
    void setFallbackNotice(std::string notice) { fallbackNotice_ = std::move(notice); }
    // The clock whose tick count stamps the input log; the system clock until one is given.
    // The clock outlives the desktop.
    void setClock(Clock& clock) { clock_ = &clock; }

    // --- the user's hand ---
    // Moves the pointer and presses physical buttons; the window under the pointer hears it.
    // None of this is logged as the program's input.
    void movePointer(Point screen);
    void holdButton(PhysicalButton button, bool down);
    void setButtonsSwapped(bool swapped);
    void holdControl(bool down);

    // --- what the program sent ---
    const std::vector<SimInputRecord>& inputLog() const { return log_; }
    std::vector<SimMouseRecord> mouseRecords() const;
    std::vector<SimKeyRecord> keyRecords() const;
    void clearInputLog() { log_.clear(); }

    // --- Desktop ---
    WindowHandle desktopWindow() override { return kDesktopHandle; }
    std::vector<WindowHandle> topLevelWindows() override;
    std::optional<WindowInfo> windowInfo(WindowHandle w) override;
    bool isWindow(WindowHandle w) override;
    WindowHandle windowAt(Point screen) override;
    // The frontmost shown top-level window under the pointer, then down through its children
    // that hold the pointer, the one made last first.
    WindowHandle windowUnderPointer() override;
    WindowHandle parentOf(WindowHandle w) override;
    std::vector<ChildWindow> descendants(WindowHandle w) override;
    WindowHandle foregroundWindow() override { return foreground_; }
    // Raises the window, shows it again if minimised and makes it the foreground window.
    bool setForegroundWindow(WindowHandle w) override;
    Bitmap captureScreen(const Rect& inclusive) override;
    void captureScreenInto(const Rect& inclusive, Bitmap& into) override;
    void sendMouseInput(std::int32_t dx, std::int32_t dy, std::uint32_t flags) override;
    void sendKey(Key key, bool down) override;
    Point cursorPos() override { return pointer_; }
    bool isButtonDown(PhysicalButton button) override;
    bool buttonsSwapped() override { return swapped_; }
    bool isControlDown() override { return controlDown_; }
    bool controlPressedSinceLastQuery() override;
    Size screenSize() override { return screen_; }
    double displayScale(WindowHandle) override { return scale_; }
    bool seesWaylandWindows() override { return seesWayland_; }
    std::string fallbackNotice() override { return fallbackNotice_; }

  private:
    void insert(WindowHandle handle, SimWindow window);
    bool isTopLevel(WindowHandle w) const;
    bool isShown(WindowHandle w) const;
    void placeAtFront(WindowHandle w);
    void dropForegroundIfHidden();
    void pressButton(PhysicalButton button, bool down);
    void deliverMouse(SimMouseEvent::Kind kind, int button);
    std::uint32_t tickCount() { return clock_ ? clock_->tickCount() : systemClock_.tickCount(); }

    Size screen_;
    ColorRef background_ = 0x00804000;
    double scale_ = 1.0;
    bool seesWayland_ = false;
    std::string fallbackNotice_;
    std::map<WindowHandle, SimWindow> windows_;
    // Each shown window's drawing surface, kept between captures so a capture does not
    // allocate (and fault in) a window-sized picture for every window it draws.
    std::map<WindowHandle, Bitmap> canvases_;
    std::vector<WindowHandle> stacking_;  // top-level windows, front to back
    WindowHandle nextHandle_ = 0x100;
    WindowHandle foreground_ = kNoWindow;
    Point pointer_;
    bool held_[3] = {false, false, false};
    bool swapped_ = false;
    bool controlDown_ = false;
    bool controlLatched_ = false;
    std::vector<SimInputRecord> log_;
    SystemClock systemClock_;
    Clock* clock_ = nullptr;
};

}  // namespace brisquel::platform
