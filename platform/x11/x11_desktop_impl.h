#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <vector>

#include "platform/x11/x11_capture.h"
#include "platform/x11/x11_desktop.h"
#include "platform/x11/x11_error_trap.h"
#include "platform/x11/x11_properties.h"
#include "platform/x11/xlib_handles.h"

namespace brisquel::platform {

struct X11Desktop::Impl {
    Impl(x11::DisplayPtr display, CaptureMethod method);

    // Every public call runs inside one: X errors are caught instead of ending the process,
    // and the events that arrived meanwhile are noted before the call returns.
    class Call {
      public:
        explicit Call(Impl& impl) : impl_(impl), trap_(impl.display()) {}
        ~Call() { impl_.noteEvents(QueuedAlready); }
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;
        x11::ErrorTrap& trap() { return trap_; }

      private:
        Impl& impl_;
        x11::ErrorTrap trap_;
    };

    Display* display() const { return connection.get(); }

    // Window queries without a trap of their own; each answers "not found" when the window
    // is gone.
    std::vector<Window> clientsBottomToTop();
    std::optional<WindowInfo> describe(Window w);
    bool alive(Window w);
    Size rootSize();

    // Takes the queued events: screen size changes, keyboard mapping changes and key presses.
    void noteEvents(int queueMode);

    // Keyboard state: the keys that act as Control, and the presses seen since the last query.
    void refreshControlKeys();
    bool controlKeyDown();

    x11::DisplayPtr connection;
    Window root;
    x11::Atoms atoms;
    x11::ScreenGrabber grabber;
    // The screen size as of the last event about it, which spares captures a round trip.
    Size screen;
    bool hasXTest = false;
    // Opcode of the input extension when its raw key events are selected, else -1.
    int inputOpcode = -1;
    std::vector<KeyCode> controlKeys;
    bool controlWasDown = false;
    bool controlPressSeen = false;
};

}  // namespace brisquel::platform
