/*
 * Gives the X11 tests a connection of their own, on which they open windows, set properties and
 * read events as another client would. create() makes a window and records it for the destructor;
 * open() also maps it and waits until it is ready to use. Waiting goes through waitForEvent(),
 * which takes matching events off the queue, so events nobody waits for stay there until
 * drainEvents(). X11Test::SetUp() builds the desktop under test and this second connection for
 * each test.
 */
#include "test_display.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>

namespace brisquel::platform::testing {

// A null name means the display in the DISPLAY variable. If it cannot be opened, display_ stays
// null, which X11Test::SetUp() checks through isOpen().
TestDisplay::TestDisplay() : display_(XOpenDisplay(nullptr)) {}

TestDisplay::~TestDisplay() {
    if (display_ == nullptr) {
        return;
    }
    // Only windows from create() are listed; children go with their parents.
    for (Window w : windows_) {
        XDestroyWindow(display_, w);
    }
    XCloseDisplay(display_);
}

Size TestDisplay::screenSize() const {
    return {DisplayWidth(display_, DefaultScreen(display_)),
            DisplayHeight(display_, DefaultScreen(display_))};
}

Window TestDisplay::create(const WindowPlan& plan) {
    XSetWindowAttributes attributes{};
    // On this true-colour visual a pixel value is the colour 0xRRGGBB itself.
    attributes.background_pixel = plan.colour;
    attributes.override_redirect = plan.overrideRedirect ? True : False;
    // StructureNotifyMask is added whatever the plan asks for, because open() waits for MapNotify.
    attributes.event_mask = plan.eventMask | StructureNotifyMask;
    const Window w = XCreateWindow(
        display_, root(), plan.position.x, plan.position.y, static_cast<unsigned>(plan.size.width),
        static_cast<unsigned>(plan.size.height), 0, CopyFromParent, InputOutput, CopyFromParent,
        CWBackPixel | CWOverrideRedirect | CWEventMask, &attributes);
    windows_.push_back(w);
    XSizeHints hints{};
    // Marks the position and size as chosen by the user, which asks the window manager to keep
    // them instead of placing the window itself.
    hints.flags = USPosition | USSize;
    hints.x = plan.position.x;
    hints.y = plan.position.y;
    hints.width = plan.size.width;
    hints.height = plan.size.height;
    XSetWMNormalHints(display_, w, &hints);
    if (!plan.title.empty()) {
        setProperty(w, "_NET_WM_NAME", "UTF8_STRING", 8, plan.title.data(),
                    static_cast<int>(plan.title.size()));
    }
    // WM_CLASS is two strings, instance and class, each ended by a zero byte. The first zero is
    // written here; the + 1 below takes in the string's own terminator. Class "Foo" gives 13 + 1 +
    // 3 + 1 = 18 bytes.
    const std::string classHint = "brisquel-test" + std::string(1, '\0') + plan.className;
    setProperty(w, "WM_CLASS", "STRING", 8, classHint.data(),
                static_cast<int>(classHint.size() + 1));
    XSync(display_, False);
    return w;
}

Window TestDisplay::open(const WindowPlan& plan) {
    const Window w = create(plan);
    XMapRaised(display_, w);
    XSync(display_, False);
    XEvent event;
    EXPECT_TRUE(waitForEvent(w, MapNotify, event));
    // The server sends Expose only to clients that selected it, so without the mask this wait
    // would run to its limit and fail.
    if ((plan.eventMask & ExposureMask) != 0) {
        EXPECT_TRUE(waitForEvent(w, Expose, event));
    }
    // Override-redirect windows bypass the window manager and get no frame, so they must skip this
    // wait.
    if (!plan.overrideRedirect) {
        // Managed: wait until the window manager has put its frame on and said how wide it is.
        EXPECT_TRUE(eventually([&] {
            Atom type = 0;
            int format = 0;
            unsigned long count = 0;
            unsigned long after = 0;
            unsigned char* data = nullptr;
            XGetWindowProperty(display_, w, XInternAtom(display_, "_NET_FRAME_EXTENTS", False), 0,
                               4, False, XA_CARDINAL, &type, &format, &count, &after, &data);
            XFree(data);
            // The property holds four widths: left, right, top and bottom. Until it is set the
            // count is 0.
            return count == 4;
        }));
    }
    return w;
}

// The child is not added to windows_: destroying the parent destroys it, and a second destroy
// would be an X error.
Window TestDisplay::openChild(Window parent, Point position, Size size, std::uint32_t colour,
                              const std::string& name) {
    const Window w = XCreateSimpleWindow(display_, parent, position.x, position.y,
                                         static_cast<unsigned>(size.width),
                                         static_cast<unsigned>(size.height), 0, 0, colour);
    if (!name.empty()) {
        XStoreName(display_, w, name.c_str());
    }
    XMapWindow(display_, w);
    XSync(display_, False);
    return w;
}

void TestDisplay::destroy(Window w) {
    // Taken off the list first, so the destructor does not destroy the window again.
    windows_.erase(std::remove(windows_.begin(), windows_.end(), w), windows_.end());
    XDestroyWindow(display_, w);
    XSync(display_, False);
}

// The count is in items of the given format, not bytes. For format 32 Xlib reads an array of long,
// even where long has 64 bits, which is why setWindowType() passes its atom as one.
void TestDisplay::setProperty(Window w, const char* property, const char* type, int format,
                              const void* data, int count) {
    XChangeProperty(display_, w, XInternAtom(display_, property, False),
                    XInternAtom(display_, type, False), format, PropModeReplace,
                    static_cast<const unsigned char*>(data), count);
}

void TestDisplay::setWindowType(Window w, const char* type) {
    const long atom = static_cast<long>(XInternAtom(display_, type, False));
    setProperty(w, "_NET_WM_WINDOW_TYPE", "ATOM", 32, &atom, 1);
    XSync(display_, False);
}

Point TestDisplay::clientOrigin(Window w) const {
    int x = 0;
    int y = 0;
    Window child = 0;
    // Translates the window's own corner (0, 0) to root coordinates, so the result lies inside any
    // frame.
    XTranslateCoordinates(display_, w, root(), 0, 0, &x, &y, &child);
    return {x, y};
}

Rect TestDisplay::frameRect(Window w) const {
    // The outermost ancestor below the root is the frame.
    Window current = w;
    for (;;) {
        Window rootReturn = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        XQueryTree(display_, current, &rootReturn, &parent, &children, &count);
        XFree(children);
        // A window without a frame has the root as parent at once and is measured itself.
        if (parent == rootReturn || parent == 0) {
            break;
        }
        current = parent;
    }
    XWindowAttributes a{};
    XGetWindowAttributes(display_, current, &a);
    // The width leaves out the border, which lies on both sides: x 100, width 200 and border 1
    // give a right edge of 302, one past the last pixel. The position is relative to the parent,
    // here the root, so it is a screen position.
    return {a.x, a.y, a.x + a.width + 2 * a.border_width, a.y + a.height + 2 * a.border_width};
}

bool TestDisplay::waitForEvent(Window w, int type, XEvent& event,
                               std::chrono::milliseconds timeout) {
    // Removes the first event of this type for this window and leaves others queued, so events of
    // different types can be awaited in any order.
    return eventually([&] { return XCheckTypedWindowEvent(display_, w, type, &event) == True; },
                      timeout);
}

void TestDisplay::drainEvents() {
    // Brings in events still on their way from the server, which XPending alone could miss.
    XSync(display_, False);
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
    }
}

void X11Test::SetUp() {
    desktop_ = X11Desktop::create();
    ASSERT_NE(desktop_, nullptr) << "cannot open the X display";
    x_ = std::make_unique<TestDisplay>();
    ASSERT_TRUE(x_->isOpen());
    const Visual* visual = DefaultVisual(x_->get(), DefaultScreen(x_->get()));
    // Red in the top byte of 24 bits is what lets create() use 0xRRGGBB as a pixel value.
    ASSERT_EQ(visual->red_mask, 0xFF0000u) << "the tests paint on a 24-bit true-colour screen";
}

}  // namespace brisquel::platform::testing
