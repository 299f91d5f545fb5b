#pragma once

#include <deque>
#include <functional>
#include <mutex>

#include "platform/clock.h"
#include "platform/desktop.h"

namespace brisquel::platform {

// What the screen reading and the play loop talk to: the desktop, the clock and the event pump.
// Whoever builds the game screen owns the three and hands this on; the program fills it with
// the desktop it opened, tests with simulated ones.
struct Host {
    Desktop& desktop;
    Clock& clock;
    EventPump& pump;
};

// A desktop with no windows where input goes nowhere: what the program reads when no desktop
// could be opened.
class EmptyDesktop final : public Desktop {
  public:
    WindowHandle desktopWindow() override { return 1; }
    std::vector<WindowHandle> topLevelWindows() override { return {}; }
    std::optional<WindowInfo> windowInfo(WindowHandle) override { return std::nullopt; }
    bool isWindow(WindowHandle w) override { return w == 1; }
    WindowHandle windowAt(Point) override { return kNoWindow; }
    WindowHandle windowUnderPointer() override { return kNoWindow; }
    WindowHandle parentOf(WindowHandle) override { return kNoWindow; }
    std::vector<ChildWindow> descendants(WindowHandle) override { return {}; }
    WindowHandle foregroundWindow() override { return kNoWindow; }
    bool setForegroundWindow(WindowHandle) override { return false; }
    Bitmap captureScreen(const Rect& r) override { return Bitmap().cut(r); }
    void sendMouseInput(std::int32_t, std::int32_t, std::uint32_t) override {}
    void sendKey(Key, bool) override {}
    Point cursorPos() override { return {}; }
    bool isButtonDown(PhysicalButton) override { return false; }
    bool buttonsSwapped() override { return false; }
    bool isControlDown() override { return false; }
    bool controlPressedSinceLastQuery() override { return false; }
    Size screenSize() override { return {1024, 768}; }
    double displayScale(WindowHandle) override { return 1.0; }
};

// A pump for code that has no event loop to serve: posted work waits until drained.
class NoPump final : public EventPump {
  public:
    void drain() override {
        while (true) {
            std::function<void()> task;
            {
                std::lock_guard lock(lock_);
                if (tasks_.empty()) return;
                task = std::move(tasks_.front());
                tasks_.pop_front();
            }
            task();
        }
    }
    void post(std::function<void()> task) override {
        std::lock_guard lock(lock_);
        tasks_.push_back(std::move(task));
    }

  private:
    std::mutex lock_;
    std::deque<std::function<void()>> tasks_;
};

}  // namespace brisquel::platform
