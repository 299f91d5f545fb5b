#pragma once

// GoogleTest before Xlib, whose macros (None, Bool) it would trip over.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/geometry.h"
#include "platform/x11/x11_desktop.h"

namespace brisquel::platform::testing {

// Polls `condition` until it holds or `timeout` passes; X delivers asynchronously, so the
// tests never trust a single read.
template <typename Condition>
bool eventually(Condition condition, std::chrono::milliseconds timeout = std::chrono::seconds(3)) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

struct WindowPlan {
    std::string title = {};
    std::string className = "BrisquelTest";
    Point position{40, 40};
    Size size{200, 150};
    std::uint32_t colour = 0x000000;  // 0xRRGGBB
    bool overrideRedirect = false;
    long eventMask = ExposureMask;
};

// The tests' own connection to the X server, and the windows they open through it: plain
// Xlib, independent of the code under test. Destroys its windows when it ends.
class TestDisplay {
  public:
    TestDisplay();
    ~TestDisplay();
    TestDisplay(const TestDisplay&) = delete;
    TestDisplay& operator=(const TestDisplay&) = delete;

    Display* get() const { return display_; }
    bool isOpen() const { return display_ != nullptr; }
    Window root() const { return DefaultRootWindow(display_); }
    Size screenSize() const;

    // Creates and maps a top-level window; for a managed one, returns once the window
    // manager has framed and shown it and its background is painted.
    Window open(const WindowPlan& plan);
    // Creates a window without showing it (properties can be read at once).
    Window create(const WindowPlan& plan);
    Window openChild(Window parent, Point position, Size size, std::uint32_t colour,
                     const std::string& name = {});
    void destroy(Window w);

    void setProperty(Window w, const char* property, const char* type, int format, const void* data,
                     int count);
    void setWindowType(Window w, const char* type);

    // Where the window's inside starts on screen, and the rectangle of the frame the window
    // manager put around it (right and bottom one past the last pixel).
    Point clientOrigin(Window w) const;
    Rect frameRect(Window w) const;

    // Waits for an event of `type` on `w`; false on timeout.
    bool waitForEvent(Window w, int type, XEvent& event,
                      std::chrono::milliseconds timeout = std::chrono::seconds(3));
    void drainEvents();

  private:
    Display* display_;
    std::vector<Window> windows_;
};

// Opens the desktop under test and a TestDisplay; skips when there is no display.
class X11Test : public ::testing::Test {
  protected:
    void SetUp() override;

    std::unique_ptr<X11Desktop> desktop_;
    std::unique_ptr<TestDisplay> x_;
};

}  // namespace brisquel::platform::testing
