#pragma once

#include <X11/Xlib.h>

namespace brisquel::platform::x11 {

// Catches the X errors of one display while it lives, so a window that vanished between two
// requests makes the request fail instead of ending the process (Xlib's own handler exits).
// The handler it installs is restored when it ends; errors of other displays go on to the
// handler that was installed before. Use it on the thread that talks to the display.
class ErrorTrap {
  public:
    explicit ErrorTrap(Display* display);
    ~ErrorTrap();
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

    // Waits until the server has handled every request made so far (errors of requests
    // without a reply only arrive then) and tells whether none of them failed.
    bool sync();
    bool failed() const { return failed_; }

  private:
    static int handle(Display* display, XErrorEvent* event);
    void settle();

    Display* display_;
    XErrorHandler previous_;
    ErrorTrap* outer_;
    bool failed_ = false;
};

}  // namespace brisquel::platform::x11
