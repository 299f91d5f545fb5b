#include "platform/x11/x11_error_trap.h"

#include <atomic>

namespace brisquel::platform::x11 {
namespace {

// The innermost trap of this thread; the handler records into it.
thread_local ErrorTrap* currentTrap = nullptr;
// The handler that was installed before any trap, for errors of other displays.
std::atomic<XErrorHandler> foreignHandler{nullptr};

}  // namespace

ErrorTrap::ErrorTrap(Display* display) : display_(display), outer_(currentTrap) {
    currentTrap = this;
    previous_ = XSetErrorHandler(&ErrorTrap::handle);
    if (previous_ != &ErrorTrap::handle) {
        foreignHandler.store(previous_);
    }
}

ErrorTrap::~ErrorTrap() {
    settle();
    XSetErrorHandler(previous_);
    currentTrap = outer_;
}

bool ErrorTrap::sync() {
    settle();
    return !failed_;
}

void ErrorTrap::settle() {
    // Only requests the server has not answered yet can still fail; a round trip is needed
    // just for those.
    if (XNextRequest(display_) - 1 != XLastKnownRequestProcessed(display_)) {
        XSync(display_, False);
    }
}

int ErrorTrap::handle(Display* display, XErrorEvent* event) {
    for (ErrorTrap* trap = currentTrap; trap != nullptr; trap = trap->outer_) {
        if (trap->display_ == display) {
            trap->failed_ = true;
            return 0;
        }
    }
    XErrorHandler next = foreignHandler.load();
    return next != nullptr ? next(display, event) : 0;
}

}  // namespace brisquel::platform::x11
