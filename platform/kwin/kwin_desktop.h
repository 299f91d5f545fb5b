#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop.h"
#include "platform/kwin/kwin_window_list.h"

namespace brisquel::platform {

class FrameStream;
class KWinClient;
class KWinWindows;

// The desktop of KDE Plasma on Wayland, as KWin offers it: windows from KWin's own list (class,
// caption, rectangle, which one is active), kept current by a script KWin runs; the pictures of
// a window through a cast of that window alone (so a window in front of it does not hide it),
// each cast keeping its newest frame; input through KWin's fake input. Wayland tells no client
// where the pointer is or which buttons and keys are held: the cursor position is the one last
// sent, and no button or key reads as held. Windows have no children. Use it from one thread.
class KWinDesktop final : public Desktop {
  public:
    // Null unless KWin's scripting answers on the session bus and KWin grants this program its
    // window casts and fake input.
    static std::unique_ptr<KWinDesktop> create();
    ~KWinDesktop() override;
    KWinDesktop(const KWinDesktop&) = delete;
    KWinDesktop& operator=(const KWinDesktop&) = delete;

    // Waits until KWin's list has come, up to the timeout; true when it has.
    bool waitForWindows(std::chrono::milliseconds timeout);
    // The stream of the window's cast, once a capture has started it; for measurements.
    const FrameStream* castOf(WindowHandle w);

    WindowHandle desktopWindow() override;
    std::vector<WindowHandle> topLevelWindows() override;
    std::optional<WindowInfo> windowInfo(WindowHandle w) override;
    bool isWindow(WindowHandle w) override;
    WindowHandle windowAt(Point screen) override;
    // KWin keeps the pointer to itself: the window where this program last put it.
    WindowHandle windowUnderPointer() override;
    WindowHandle parentOf(WindowHandle w) override;
    std::vector<ChildWindow> descendants(WindowHandle w) override;
    WindowHandle foregroundWindow() override;
    // Asks KWin to activate the window; true when it is a window. KWin may refuse.
    bool setForegroundWindow(WindowHandle w) override;

    // The window whose rectangle the request matches best (the game's, when the game window is
    // captured), from its cast, so windows in front of it do not hide it; what lies outside
    // that window reads black.
    Bitmap captureScreen(const Rect& inclusive) override;
    // The same into the caller's kept picture, whose storage it reuses.
    void captureScreenInto(const Rect& inclusive, Bitmap& into) override;

    void sendMouseInput(std::int32_t dx, std::int32_t dy, std::uint32_t flags) override;
    void sendKey(Key key, bool down) override;
    Point cursorPos() override;
    bool isButtonDown(PhysicalButton button) override;
    bool buttonsSwapped() override;
    bool isControlDown() override;
    bool controlPressedSinceLastQuery() override;
    Size screenSize() override;
    // 1: windows, captures and input all speak KWin's logical pixels. KWin makes a window's
    // cast at the window's logical size on a scaled output too (shrinking the client's larger
    // picture to it), so a page at 100 % fills the cast a pixel for a pixel at any scale.
    double displayScale(WindowHandle w) override;
    bool seesWaylandWindows() override { return true; }

  private:
    struct Cast {
        std::string id;
        std::uint32_t node = 0;
        std::unique_ptr<FrameStream> stream;
        std::chrono::steady_clock::time_point used;
    };

    KWinDesktop(std::unique_ptr<KWinWindows> windows, std::unique_ptr<KWinClient> client);
    // KWin's newest list, taken when it changed.
    const KWinWindowList& list();
    const KWinWindow* find(WindowHandle w);
    WindowHandle handleOf(const std::string& id);
    Cast* castFor(const KWinWindow& window);
    void dropGoneCasts();

    std::unique_ptr<KWinWindows> windows_;
    std::unique_ptr<KWinClient> client_;
    KWinWindowList list_;
    std::uint64_t listVersion_ = 0;
    std::map<std::string, WindowHandle> handles_;
    std::vector<Cast> casts_;
    Point pointer_;
};

}  // namespace brisquel::platform
