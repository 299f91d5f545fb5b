/*
 * Keeps one process-wide desktop, clock and event pump behind three pointers, which the getters
 * dereference and the setters swap. Each pointer starts at a built-in default and goes back to it
 * when null is set, so the getters never meet a null pointer. The pointers own nothing and have no
 * lock: an installed object must outlive its use, and a reference taken earlier still names the
 * old object after a swap.
 */
#include "platform/context.h"

namespace brisquel::platform {

namespace {

class EmptyDesktop final : public Desktop {
  public:
    // Matches isWindow below, which knows handle 1 and no other; 0 would read as kNoWindow.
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

class NoPump final : public EventPump {
  public:
    void drain() override {}
};

EmptyDesktop emptyDesktop;
SystemClock systemClock;
NoPump noPump;

Desktop* installedDesktop = &emptyDesktop;
Clock* installedClock = &systemClock;
EventPump* installedPump = &noPump;

}  // namespace

Desktop& currentDesktop() {
    return *installedDesktop;
}
Clock& currentClock() {
    return *installedClock;
}
EventPump& currentPump() {
    return *installedPump;
}

void setDesktop(Desktop* d) {
    // Setting null before an installed desktop is destroyed puts the default back, so no dangling
    // pointer stays behind.
    installedDesktop = d ? d : &emptyDesktop;
}
void setClock(Clock* c) {
    installedClock = c ? c : &systemClock;
}
void setEventPump(EventPump* p) {
    installedPump = p ? p : &noPump;
}

}  // namespace brisquel::platform
