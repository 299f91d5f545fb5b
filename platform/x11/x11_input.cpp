/*
 * Injects mouse and key events through XTest and reads the pointer, the buttons and the Control
 * key back from the server. Public methods open an Impl::Call first, which traps X errors and
 * notes newly queued events on leaving. Control presses have two sources: noteEvents matches raw
 * presses against the list that refreshControlKeys builds, and controlKeyDown samples the key
 * state. controlPressedSinceLastQuery merges both and stores what its next call compares with.
 */
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

#include "platform/x11/x11_desktop.h"
#include "platform/x11/x11_desktop_impl.h"

namespace brisquel::platform {
namespace {

// X button numbers of the physical buttons; the pointer mapping turns them into the logical
// buttons that applications see.
unsigned physicalButton(PhysicalButton button) {
    switch (button) {
        case PhysicalButton::Left:
            return 1;
        case PhysicalButton::Right:
            return 3;
        case PhysicalButton::Middle:
            return 2;
    }
    return 1;
}

struct ButtonFlag {
    std::uint32_t flag;
    unsigned button;
    bool press;
};
// sendMouseInput walks the table in this order, so the down and up flags of one button in a single
// call make a click.
constexpr std::array<ButtonFlag, 6> kButtonFlags = {{
    {kMouseLeftDown, 1, true},
    {kMouseLeftUp, 1, false},
    {kMouseRightDown, 3, true},
    {kMouseRightUp, 3, false},
    {kMouseMiddleDown, 2, true},
    {kMouseMiddleUp, 2, false},
}};

struct PointerState {
    Point position;
    unsigned mask = 0;
};

// When the request fails, the zeros set here are the answer: position (0, 0) with no button or
// modifier held.
PointerState queryPointer(Display* display, Window root) {
    Window rootReturn = 0;
    Window child = 0;
    int rootX = 0;
    int rootY = 0;
    int x = 0;
    int y = 0;
    unsigned mask = 0;
    XQueryPointer(display, root, &rootReturn, &child, &rootX, &rootY, &x, &y, &mask);
    return {{rootX, rootY}, mask};
}

}  // namespace

void X11Desktop::Impl::refreshControlKeys() {
    controlKeys.clear();
    const std::unique_ptr<XModifierKeymap, decltype(&XFreeModifiermap)> map(
        XGetModifierMapping(display()), &XFreeModifiermap);
    if (map == nullptr) {
        return;
    }
    const int perModifier = map->max_keypermod;
    for (int i = 0; i < perModifier; ++i) {
        // The map is one flat array with perModifier slots for each modifier: with 4 slots,
        // Control (index 2) takes entries 8 to 11. Unused slots hold 0.
        const KeyCode code = map->modifiermap[ControlMapIndex * perModifier + i];
        if (code != 0) {
            controlKeys.push_back(code);
        }
    }
}

bool X11Desktop::Impl::controlKeyDown() {
    std::array<char, 32> keys{};
    XQueryKeymap(display(), keys.data());
    return std::any_of(controlKeys.begin(), controlKeys.end(), [&keys](KeyCode code) {
        // The server sends one bit per keycode: code 37 is bit 5 of byte 4.
        return (static_cast<unsigned char>(keys[code / 8]) >> (code % 8)) & 1U;
    });
}

void X11Desktop::sendMouseInput(std::int32_t dx, std::int32_t dy, std::uint32_t flags) {
    Impl::Call call(*impl_);
    if (!impl_->hasXTest) {
        return;
    }
    Display* display = impl_->display();
    if ((flags & kMouseMove) != 0) {
        if ((flags & kMouseAbsolute) != 0) {
            // Asks for the size instead of using the cached one, so the position is scaled to the
            // root window as it is now.
            const Size screen = impl_->rootSize();
            XTestFakeMotionEvent(display, DefaultScreen(display),
                                 normalisedToPixel(dx, screen.width),
                                 normalisedToPixel(dy, screen.height), CurrentTime);
        } else {
            XTestFakeRelativeMotionEvent(display, dx, dy, CurrentTime);
        }
    }
    // Buttons follow the motion, so a call that carries both presses at the new position.
    for (const ButtonFlag& b : kButtonFlags) {
        if ((flags & b.flag) != 0) {
            XTestFakeButtonEvent(display, b.button, b.press ? True : False, CurrentTime);
        }
    }
    // The fake input requests have no reply; this round trip sends them and returns once the
    // server has handled them, with any error caught by the trap.
    call.trap().sync();
}

void X11Desktop::sendKey(Key key, bool down) {
    Impl::Call call(*impl_);
    if (!impl_->hasXTest) {
        return;
    }
    Display* display = impl_->display();
    const KeySym symbol = key == Key::Control ? XK_Control_L : key == Key::Zero ? XK_0 : XK_minus;
    const KeyCode code = XKeysymToKeycode(display, symbol);
    // No key of the current keyboard mapping yields the symbol, so there is nothing to press.
    if (code == 0) {
        return;
    }
    XTestFakeKeyEvent(display, code, down ? True : False, CurrentTime);
    call.trap().sync();
}

Point X11Desktop::cursorPos() {
    Impl::Call call(*impl_);
    return queryPointer(impl_->display(), impl_->root).position;
}

WindowHandle X11Desktop::windowUnderPointer() {
    Impl::Call call(*impl_);
    Display* display = impl_->display();
    // Each query names the child of the window asked that holds the pointer; the last one that
    // names a child is the deepest window there.
    Window found = 0;
    for (Window next = impl_->root; next != 0;) {
        Window rootReturn = 0;
        Window child = 0;
        int rootX = 0;
        int rootY = 0;
        int x = 0;
        int y = 0;
        unsigned mask = 0;
        // The query waits for its reply, so the error of a window that vanished during the walk is
        // already in the trap here.
        if (!XQueryPointer(display, next, &rootReturn, &child, &rootX, &rootY, &x, &y, &mask) ||
            call.trap().failed())
            return kNoWindow;
        if (child != 0) found = child;
        next = child;
    }
    return found;
}

bool X11Desktop::isButtonDown(PhysicalButton button) {
    Impl::Call call(*impl_);
    std::array<unsigned char, 256> map{};
    const int count = XGetPointerMapping(impl_->display(), map.data(), map.size());
    const unsigned physical = physicalButton(button);
    if (static_cast<int>(physical) > count) {
        return false;
    }
    // The state mask counts logical buttons, so the physical number is mapped first: with the
    // mapping {3, 2, 1}, the right button (3) is logical 1 and is tested with Button1Mask.
    const unsigned logical = map[physical - 1];
    // A mapping of 0 disables the button, and the state mask has bits for buttons 1 to 5 only.
    if (logical < 1 || logical > 5) {
        return false;
    }
    const unsigned mask = queryPointer(impl_->display(), impl_->root).mask;
    return (mask & (Button1Mask << (logical - 1))) != 0;
}

bool X11Desktop::buttonsSwapped() {
    Impl::Call call(*impl_);
    std::array<unsigned char, 256> map{};
    const int count = XGetPointerMapping(impl_->display(), map.data(), map.size());
    return count >= 1 && map[0] == 3;
}

bool X11Desktop::isControlDown() {
    Impl::Call call(*impl_);
    impl_->refreshControlKeys();
    return impl_->controlKeyDown();
}

bool X11Desktop::controlPressedSinceLastQuery() {
    Impl::Call call(*impl_);
    // Has to precede noteEvents, which compares raw presses with this list.
    impl_->refreshControlKeys();
    // After the round trip every press the server handled before it has reached the queue.
    XSync(impl_->display(), False);
    impl_->noteEvents(QueuedAfterReading);
    const bool down = impl_->controlKeyDown();
    // The flag catches a press that was released again before this call; the change from up to
    // down also works when no raw key events are selected.
    const bool pressed = impl_->controlPressSeen || (down && !impl_->controlWasDown);
    impl_->controlWasDown = down;
    impl_->controlPressSeen = false;
    return pressed;
}

}  // namespace brisquel::platform
