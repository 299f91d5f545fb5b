#include "platform/x11/x11_desktop.h"

#include <X11/Xatom.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/x11/x11_desktop_impl.h"
#include "platform/x11/x11_scale.h"

namespace brisquel::platform {
namespace {

// Asks for the raw key presses of every keyboard, which arrive whichever window has the
// focus; answers the input extension's opcode, or -1 when the server lacks it.
int selectRawKeyPresses(Display* display, Window root) {
    int opcode = 0;
    int firstEvent = 0;
    int firstError = 0;
    if (XQueryExtension(display, "XInputExtension", &opcode, &firstEvent, &firstError) != True) {
        return -1;
    }
    int major = 2;
    int minor = 0;
    if (XIQueryVersion(display, &major, &minor) != Success) {
        return -1;
    }
    std::array<unsigned char, XIMaskLen(XI_LASTEVENT)> bits{};
    XISetMask(bits.data(), XI_RawKeyPress);
    XIEventMask mask{XIAllDevices, static_cast<int>(bits.size()), bits.data()};
    XISelectEvents(display, root, &mask, 1);
    return opcode;
}

// Copies the part of the rectangle that lies on a screen of `screen` size into `out`; only
// that part can be read (the server refuses the rest), what lies off the screen stays black.
// True when there was nothing to copy or the copy succeeded.
bool grabOnScreenPart(x11::ScreenGrabber& grabber, const Rect& inclusive, Size screen,
                      Bitmap& out) {
    const std::int64_t left = std::max<std::int64_t>(inclusive.left, 0);
    const std::int64_t top = std::max<std::int64_t>(inclusive.top, 0);
    const std::int64_t right = std::min<std::int64_t>(inclusive.right, screen.width - 1);
    const std::int64_t bottom = std::min<std::int64_t>(inclusive.bottom, screen.height - 1);
    if (left > right || top > bottom) {
        return true;
    }
    return grabber.grab(static_cast<int>(left), static_cast<int>(top),
                        static_cast<int>(right - left + 1), static_cast<int>(bottom - top + 1), out,
                        static_cast<int>(left - inclusive.left),
                        static_cast<int>(top - inclusive.top));
}

}  // namespace

X11Desktop::Impl::Impl(x11::DisplayPtr display, CaptureMethod method)
    : connection(std::move(display)),
      root(DefaultRootWindow(connection.get())),
      atoms(x11::Atoms::intern(connection.get())),
      grabber(connection.get(), method == CaptureMethod::SharedMemory) {
    x11::ErrorTrap trap(connection.get());
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    hasXTest =
        XTestQueryExtension(connection.get(), &eventBase, &errorBase, &major, &minor) == True;
    inputOpcode = selectRawKeyPresses(connection.get(), root);
    XSelectInput(connection.get(), root, StructureNotifyMask);
    if (!trap.sync()) {
        inputOpcode = -1;
    }
    screen = rootSize();
    refreshControlKeys();
    controlWasDown = controlKeyDown();
}

void X11Desktop::Impl::noteEvents(int queueMode) {
    while (XEventsQueued(display(), queueMode) > 0) {
        XEvent event;
        XNextEvent(display(), &event);
        if (event.type == ConfigureNotify && event.xconfigure.window == root) {
            screen = {event.xconfigure.width, event.xconfigure.height};
            continue;
        }
        if (event.type == MappingNotify) {
            // Sent to every client when the keyboard changes; keeps key lookups current.
            XRefreshKeyboardMapping(&event.xmapping);
            continue;
        }
        XGenericEventCookie& cookie = event.xcookie;
        if (cookie.type != GenericEvent || cookie.extension != inputOpcode ||
            XGetEventData(display(), &cookie) == 0) {
            continue;
        }
        if (cookie.evtype == XI_RawKeyPress) {
            const auto* raw = static_cast<const XIRawEvent*>(cookie.data);
            const bool repeat = (raw->flags & XIKeyRepeat) != 0;
            if (!repeat && std::find(controlKeys.begin(), controlKeys.end(), raw->detail) !=
                               controlKeys.end()) {
                controlPressSeen = true;
            }
        }
        XFreeEventData(display(), &cookie);
    }
}

Size X11Desktop::Impl::rootSize() {
    Window rootReturn = 0;
    int x = 0;
    int y = 0;
    unsigned width = 0;
    unsigned height = 0;
    unsigned border = 0;
    unsigned depth = 0;
    if (XGetGeometry(display(), root, &rootReturn, &x, &y, &width, &height, &border, &depth) == 0) {
        return {};
    }
    return {static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)};
}

std::unique_ptr<X11Desktop> X11Desktop::create(CaptureMethod method) {
    x11::DisplayPtr display(XOpenDisplay(nullptr));
    if (display == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<X11Desktop>(
        new X11Desktop(std::make_unique<Impl>(std::move(display), method)));
}

X11Desktop::X11Desktop(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

X11Desktop::~X11Desktop() = default;

bool X11Desktop::capturesThroughSharedMemory() const {
    return impl_->grabber.usesSharedMemory();
}

Size X11Desktop::screenSize() {
    Impl::Call call(*impl_);
    impl_->screen = impl_->rootSize();
    return impl_->screen;
}

double X11Desktop::displayScale(WindowHandle) {
    Impl::Call call(*impl_);
    const auto resources =
        x11::readBytes(impl_->display(), impl_->root, XA_RESOURCE_MANAGER, XA_STRING);
    return resources ? x11::scaleFromResources(*resources) : 1.0;
}

Bitmap X11Desktop::captureScreen(const Rect& inclusive) {
    const std::int64_t width = std::int64_t{inclusive.right} - inclusive.left + 1;
    const std::int64_t height = std::int64_t{inclusive.bottom} - inclusive.top + 1;
    if (width <= 0 || height <= 0 || width * height > Bitmap::kMaxPixels) {
        return {};
    }
    Bitmap out(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height));
    Impl::Call call(*impl_);
    // A resize already announced is taken in without a round trip; one that races the capture
    // makes the server refuse it, and then the size is asked for and the capture tried again.
    impl_->noteEvents(QueuedAfterReading);
    if (!grabOnScreenPart(impl_->grabber, inclusive, impl_->screen, out)) {
        const Size before = impl_->screen;
        impl_->screen = impl_->rootSize();
        if (impl_->screen != before) {
            grabOnScreenPart(impl_->grabber, inclusive, impl_->screen, out);
        }
    }
    return out;
}

}  // namespace brisquel::platform
