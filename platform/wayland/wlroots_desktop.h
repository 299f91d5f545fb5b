#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include "platform/desktop.h"
#include "platform/scaled_outputs.h"
#include "platform/wayland/sway_tree.h"

namespace brisquel::platform {

class SwayIpc;
class WlrClient;

// The desktop of a wlroots compositor, as sway offers it: windows from sway's IPC tree (a
// window's handle is its container id, its class the Wayland app id or the X11 class), capture
// through wlr-screencopy, input through a virtual pointer and keyboard. Wayland tells no client
// where the pointer is or which buttons and keys are held: the cursor position is the one
// Brisquel last moved the pointer to, and no button or key reads as held. Windows have no
// children. Every output is captured, each by its own scale; the gaps between outputs read
// black. Use it from one thread.
//
// Coordinates are device pixels: on a scaled output a window's rectangle, the capture, the
// cursor and the clicks are in the output's physical pixels (ScaledOutputs), while sway and the
// virtual pointer speak logical pixels.
class WlrootsDesktop final : public Desktop {
  public:
    // Null unless $SWAYSOCK reaches sway and $WAYLAND_DISPLAY a compositor with screencopy, the
    // virtual pointer and the virtual keyboard.
    static std::unique_ptr<WlrootsDesktop> create();
    ~WlrootsDesktop() override;
    WlrootsDesktop(const WlrootsDesktop&) = delete;
    WlrootsDesktop& operator=(const WlrootsDesktop&) = delete;

    WindowHandle desktopWindow() override;
    std::vector<WindowHandle> topLevelWindows() override;
    std::optional<WindowInfo> windowInfo(WindowHandle w) override;
    bool isWindow(WindowHandle w) override;
    WindowHandle windowAt(Point screen) override;
    // The compositor keeps the pointer to itself: the window where this program last put it.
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
    // The scale of the output that shows the window.
    double displayScale(WindowHandle w) override;
    bool seesWaylandWindows() override { return true; }

  private:
    WlrootsDesktop(std::unique_ptr<SwayIpc> ipc, std::unique_ptr<WlrClient> client);
    // sway's tree, asked again when the last answer is older than a few tens of milliseconds
    // (one call takes some milliseconds; one tick asks for many windows).
    const SwayTree& tree();
    const SwayWindow* find(WindowHandle w);
    ScaledOutputs outputs();
    // The layout's extent in logical pixels, as the virtual pointer's absolute motion takes it.
    Size logicalSize();

    std::unique_ptr<SwayIpc> ipc_;
    std::unique_ptr<WlrClient> client_;
    SwayTree tree_;
    std::optional<std::chrono::steady_clock::time_point> treeTime_;
    Point pointer_;
};

}  // namespace brisquel::platform
