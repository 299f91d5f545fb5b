#pragma once

#include <memory>

#include "platform/desktop.h"

namespace brisquel::platform {

// How X11Desktop copies screen pixels: through one shared memory segment (falling back to the
// plain request where the server offers no shared memory), or always with the plain request.
enum class CaptureMethod { SharedMemory, Plain };

// The desktop of the X server named by $DISPLAY, with an EWMH window manager: its top-level
// clients, their frames and states, capture of the root window and input through XTest.
// It owns its own connection; use it from one thread.
class X11Desktop final : public Desktop {
  public:
    // Null when no display can be opened.
    static std::unique_ptr<X11Desktop> create(CaptureMethod method = CaptureMethod::SharedMemory);
    ~X11Desktop() override;
    X11Desktop(const X11Desktop&) = delete;
    X11Desktop& operator=(const X11Desktop&) = delete;

    // True while captures go through shared memory.
    bool capturesThroughSharedMemory() const;

    WindowHandle desktopWindow() override;
    std::vector<WindowHandle> topLevelWindows() override;
    std::optional<WindowInfo> windowInfo(WindowHandle w) override;
    bool isWindow(WindowHandle w) override;
    WindowHandle windowAt(Point screen) override;
    WindowHandle windowUnderPointer() override;
    WindowHandle parentOf(WindowHandle w) override;
    std::vector<ChildWindow> descendants(WindowHandle w) override;
    WindowHandle foregroundWindow() override;
    bool setForegroundWindow(WindowHandle w) override;

    Bitmap captureScreen(const Rect& inclusive) override;

    void sendMouseInput(std::int32_t dx, std::int32_t dy, std::uint32_t flags) override;
    void sendKey(Key key, bool down) override;
    Point cursorPos() override;
    bool isButtonDown(PhysicalButton button) override;
    bool buttonsSwapped() override;
    bool isControlDown() override;
    bool controlPressedSinceLastQuery() override;
    Size screenSize() override;
    // Xft.dpi of the screen's resources over 96, as browsers and toolkits scale by it.
    double displayScale(WindowHandle w) override;

  private:
    struct Impl;
    explicit X11Desktop(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> impl_;
};

}  // namespace brisquel::platform
