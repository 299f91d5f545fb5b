#include <windows.h>

#include <array>
#include <cmath>

#include "platform/win32/win32_desktop.h"

namespace brisquel::platform {
namespace {

struct ButtonFlag {
    std::uint32_t flag;
    DWORD windowsFlag;
};
constexpr std::array<ButtonFlag, 6> kButtonFlags = {{
    {kMouseLeftDown, MOUSEEVENTF_LEFTDOWN},
    {kMouseLeftUp, MOUSEEVENTF_LEFTUP},
    {kMouseRightDown, MOUSEEVENTF_RIGHTDOWN},
    {kMouseRightUp, MOUSEEVENTF_RIGHTUP},
    {kMouseMiddleDown, MOUSEEVENTF_MIDDLEDOWN},
    {kMouseMiddleUp, MOUSEEVENTF_MIDDLEUP},
}};

// The absolute number of a pixel as the game-reading code computes it for a move there:
// kNormalisedMax / (extent - 1) * p, truncated; so a button record sent where the pointer is
// names the pixel a move there names.
LONG normalised(LONG p, int extent) {
    if (extent < 2) return 0;
    return static_cast<LONG>(std::trunc(static_cast<double>(kNormalisedMax) / (extent - 1) * p));
}

bool keyDown(int virtualKey) {
    return (GetAsyncKeyState(virtualKey) & 0x8000) != 0;
}

}  // namespace

void Win32Desktop::sendMouseInput(std::int32_t dx, std::int32_t dy, std::uint32_t flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    // Wine's virtual desktop places a record without a position wrongly; Windows takes the
    // position harmlessly. So every record carries one.
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK;
    const bool move = (flags & kMouseMove) != 0;
    if (move && (flags & kMouseAbsolute) != 0) {
        lastPosition_ = {dx, dy};
    } else if (move || !lastPosition_) {
        POINT at{};
        GetCursorPos(&at);
        if (move) {
            at.x += dx;
            at.y += dy;
        }
        const Size screen = screenSize();
        lastPosition_ =
            Point{normalised(at.x - GetSystemMetrics(SM_XVIRTUALSCREEN), screen.width),
                  normalised(at.y - GetSystemMetrics(SM_YVIRTUALSCREEN), screen.height)};
    }
    // A button record goes where the last move went: the cursor Windows reports may still
    // lag behind that move (under Wine it can even report the place before it).
    input.mi.dx = lastPosition_->x;
    input.mi.dy = lastPosition_->y;
    for (const ButtonFlag& b : kButtonFlags) {
        if ((flags & b.flag) != 0) input.mi.dwFlags |= b.windowsFlag;
    }
    SendInput(1, &input, sizeof input);
}

void Win32Desktop::sendKey(Key key, bool down) {
    const WORD virtualKey = key == Key::Control ? VK_CONTROL
                            : key == Key::Zero  ? '0'
                                                : VK_OEM_MINUS;
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    SendInput(1, &input, sizeof input);
}

Point Win32Desktop::cursorPos() {
    POINT p{};
    GetCursorPos(&p);
    return {p.x, p.y};
}

bool Win32Desktop::isButtonDown(PhysicalButton button) {
    // The mouse button keys name the physical buttons, before any swapping.
    switch (button) {
        case PhysicalButton::Left:
            return keyDown(VK_LBUTTON);
        case PhysicalButton::Right:
            return keyDown(VK_RBUTTON);
        case PhysicalButton::Middle:
            return keyDown(VK_MBUTTON);
    }
    return false;
}

bool Win32Desktop::buttonsSwapped() {
    return GetSystemMetrics(SM_SWAPBUTTON) != 0;
}

bool Win32Desktop::isControlDown() {
    return keyDown(VK_CONTROL);
}

bool Win32Desktop::controlPressedSinceLastQuery() {
    // The key's "pressed since" bit answers for any caller in the process, so a press is also
    // seen as the key being down now where it was up at the previous query.
    const SHORT state = GetAsyncKeyState(VK_CONTROL);
    const bool down = (state & 0x8000) != 0;
    const bool pressed = (state & 1) != 0 || (down && !controlWasDown_);
    controlWasDown_ = down;
    return pressed;
}

}  // namespace brisquel::platform
