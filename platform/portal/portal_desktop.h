#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/desktop.h"

namespace brisquel::platform {

class FrameStream;
class RemoteSession;

// The desktop of a Wayland compositor reached through a remote-desktop session: the desktop
// portal on GNOME and KDE. No portal lists windows, so the monitor is the one window: it covers
// the monitor, is always in front, and its picture is searched whole for the game. Captures
// copy from the newest frame of the monitor's PipeWire stream; input goes through the session's
// pointer and keyboard. The cursor position is the one last sent; no button or key reads as
// held. Use it from one thread.
//
// Started with `start`, the session is made on a thread of its own while the user answers the
// desktop's permission dialog: meanwhile there is no window, captures read black and input is
// dropped. When the user refuses or no portal answers, the desktop that `fallback` opens takes
// over every call, and the reason is kept for the user's notice.
class PortalDesktop final : public Desktop {
  public:
    using Fallback = std::function<std::unique_ptr<Desktop>()>;
    // `tokenFile` keeps the portal's restore token between runs (empty: none kept).
    static std::unique_ptr<PortalDesktop> start(std::string tokenFile, Fallback fallback);
    // A desktop over a session that is already running.
    static std::unique_ptr<PortalDesktop> over(std::unique_ptr<RemoteSession> session);
    ~PortalDesktop() override;
    PortalDesktop(const PortalDesktop&) = delete;
    PortalDesktop& operator=(const PortalDesktop&) = delete;

    // The handle of the monitor's window: far from the small numbers that toolkits give as
    // window ids where the window system has none (Qt gives 1 to every window on Wayland).
    static constexpr WindowHandle kMonitorWindow = WindowHandle{1} << 40;

    enum class State { Waiting, Ready, Refused, NoPortal };
    State state();
    // The stream behind the captures, once ready; for measurements.
    const FrameStream* stream();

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
    double displayScale(WindowHandle w) override;
    // Until the user refuses or no portal answers: from then on the fallback stands in, and
    // the notice says why.
    bool seesWaylandWindows() override;
    std::string fallbackNotice() override;

  private:
    PortalDesktop() = default;
    // Takes over the session the thread made, or the fallback; the desktop to forward to when
    // it is the fallback.
    Desktop* settle();
    void adopt(std::unique_ptr<RemoteSession> session, std::unique_ptr<FrameStream> stream);
    bool ready();

    std::thread starter_;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> finished_{false};
    std::mutex mutex_;  // guards the thread's results until they are taken
    State outcome_ = State::Waiting;
    std::unique_ptr<RemoteSession> started_;
    std::unique_ptr<FrameStream> startedStream_;

    State state_ = State::Waiting;
    Fallback fallback_;
    std::unique_ptr<Desktop> other_;
    std::unique_ptr<RemoteSession> session_;
    std::unique_ptr<FrameStream> stream_;
    Rect monitor_;
    Point pointer_;
};

}  // namespace brisquel::platform
