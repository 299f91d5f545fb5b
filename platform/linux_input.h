#pragma once

#include <linux/input-event-codes.h>

#include <cstdint>

#include "platform/desktop.h"

namespace brisquel::platform {

// The Linux input codes that Wayland compositors and the desktop portal take for buttons and
// keys, and how the mouse flags and keys of the desktop interface map to them.

struct LinuxButtonEvent {
    std::uint32_t flag;
    std::uint32_t button;
    bool press;
};

// Each button flag of a mouse input with the button it presses or releases.
inline constexpr LinuxButtonEvent kLinuxButtonEvents[] = {
    {kMouseLeftDown, BTN_LEFT, true},     {kMouseLeftUp, BTN_LEFT, false},
    {kMouseRightDown, BTN_RIGHT, true},   {kMouseRightUp, BTN_RIGHT, false},
    {kMouseMiddleDown, BTN_MIDDLE, true}, {kMouseMiddleUp, BTN_MIDDLE, false},
};

constexpr std::uint32_t linuxKeyCode(Key key) {
    switch (key) {
        case Key::Control:
            return KEY_LEFTCTRL;
        case Key::Zero:
            return KEY_0;
        case Key::Minus:
            return KEY_MINUS;
    }
    return KEY_RESERVED;
}

}  // namespace brisquel::platform
