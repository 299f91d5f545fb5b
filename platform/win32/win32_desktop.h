#pragma once

#include <memory>

#include "platform/desktop.h"

namespace brisquel::platform {

// The Windows desktop: top-level windows front to back as EnumWindows lists them, their
// rectangles as the screen shows them, capture by BitBlt from the screen, input by SendInput.
// Window handles are HWNDs. Use it from one thread.
class Win32Desktop final : public Desktop {
  public:
    Win32Desktop();
    ~Win32Desktop() override;
    Win32Desktop(const Win32Desktop&) = delete;
    Win32Desktop& operator=(const Win32Desktop&) = delete;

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
    void captureScreenInto(const Rect& inclusive, Bitmap& into) override;

    // Every mouse record is sent with the absolute position (MOUSEEVENTF_ABSOLUTE |
    // MOUSEEVENTF_VIRTUALDESK), button records too: one without a position of its own carries
    // that of the last move sent (before any, the cursor's).
    void sendMouseInput(std::int32_t dx, std::int32_t dy, std::uint32_t flags) override;
    void sendKey(Key key, bool down) override;
    Point cursorPos() override;
    bool isButtonDown(PhysicalButton button) override;
    bool buttonsSwapped() override;
    bool isControlDown() override;
    bool controlPressedSinceLastQuery() override;
    Size screenSize() override;
    // The dots per inch of the window's monitor over 96.
    double displayScale(WindowHandle w) override;

  private:
    struct Capture;
    std::unique_ptr<Capture> capture_;
    bool controlWasDown_ = false;
    // The absolute numbers of the last mouse position sent.
    std::optional<Point> lastPosition_;
};

}  // namespace brisquel::platform
