/*
 * Reads the X server's window tree and sends it fake input for tests. Each public function opens
 * its own display connection, and DisplayPtr closes it on return, so calls share no connection or
 * state here. The readers turn window ids into root-window rectangles or property answers; the
 * senders queue XTest events and sync, so the server has handled them on return. Without a
 * display, readers give an empty, zero or false result and senders do nothing.
 */
#include "tests/x11tray/x_input.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

namespace brisquel::testing {
namespace {

struct DisplayCloser {
    void operator()(Display* d) const { XCloseDisplay(d); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

DisplayPtr openDisplay() {
    return DisplayPtr(XOpenDisplay(nullptr));
}

// Copies the ids out so that Xlib's array can be freed here. A failed query and a childless window
// both give an empty list. XQueryTree lists the bottom-most child first, so the order follows
// stacking, not position.
std::vector<Window> childrenOf(Display* d, Window w) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    std::vector<Window> out;
    if (XQueryTree(d, w, &root, &parent, &children, &count) != 0 && children != nullptr) {
        out.assign(children, children + count);
        XFree(children);
    }
    return out;
}

bool hasClass(Display* d, Window w, const char* name, const char* className) {
    XClassHint hint{};
    if (XGetClassHint(d, w, &hint) == 0) return false;
    const bool same = hint.res_name != nullptr && hint.res_class != nullptr &&
                      std::strcmp(hint.res_name, name) == 0 &&
                      std::strcmp(hint.res_class, className) == 0;
    if (hint.res_name != nullptr) XFree(hint.res_name);
    if (hint.res_class != nullptr) XFree(hint.res_class);
    return same;
}

// Searches depth first, testing a window before its children, and stops at the first match. No
// window has id 0, so 0 can mean "not found" at every level.
Window findPanel(Display* d, Window w) {
    if (hasClass(d, w, "panel", "trayer")) return w;
    for (Window child : childrenOf(d, w))
        if (Window found = findPanel(d, child); found != 0) return found;
    return 0;
}

bool isViewable(Display* d, Window w) {
    XWindowAttributes a{};
    return XGetWindowAttributes(d, w, &a) != 0 && a.map_state == IsViewable;
}

// Attributes give x and y relative to the parent, so the window's own corner (0, 0) is translated
// to the root instead: a window at (2, 3) inside a parent at (100, 50) gives (102, 53), borders
// aside.
ScreenRect screenRectOf(Display* d, Window w) {
    XWindowAttributes a{};
    XGetWindowAttributes(d, w, &a);
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &x, &y, &child);
    return {x, y, a.width, a.height};
}

}  // namespace

std::vector<ScreenRect> notificationIcons() {
    std::vector<ScreenRect> icons;
    const DisplayPtr d = openDisplay();
    if (!d) return icons;
    const Window panel = findPanel(d.get(), DefaultRootWindow(d.get()));
    if (panel == 0) return icons;
    // The panel holds one socket window per icon; the icon's own window is the socket's child.
    for (Window socket : childrenOf(d.get(), panel))
        for (Window icon : childrenOf(d.get(), socket))
            if (isViewable(d.get(), icon)) icons.push_back(screenRectOf(d.get(), icon));
    return icons;
}

void clickAt(int x, int y, int button, int count) {
    const DisplayPtr d = openDisplay();
    if (!d) return;
    // Screen -1 means the screen the pointer is already on.
    XTestFakeMotionEvent(d.get(), -1, x, y, CurrentTime);
    XSync(d.get(), False);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    // A count of 2 sends two press and release pairs at least 60 ms apart. The pause also follows
    // the last pair, and a count of 0 only moves the pointer.
    for (int i = 0; i < count; ++i) {
        XTestFakeButtonEvent(d.get(), static_cast<unsigned>(button), True, CurrentTime);
        XTestFakeButtonEvent(d.get(), static_cast<unsigned>(button), False, CurrentTime);
        XSync(d.get(), False);
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
    }
}

void moveTo(int x, int y) {
    const DisplayPtr d = openDisplay();
    if (!d) return;
    XTestFakeMotionEvent(d.get(), -1, x, y, CurrentTime);
    XSync(d.get(), False);
}

ScreenRect windowRect(unsigned long window) {
    const DisplayPtr d = openDisplay();
    return d ? screenRectOf(d.get(), window) : ScreenRect{};
}

bool staysOnTop(unsigned long window) {
    const DisplayPtr d = openDisplay();
    if (!d) return false;
    const Atom state = XInternAtom(d.get(), "_NET_WM_STATE", False);
    const Atom above = XInternAtom(d.get(), "_NET_WM_STATE_ABOVE", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // The length is in 32-bit units, so at most 64 atoms are read. A window without the property
    // still gives Success, but with type None, which the check below turns into false.
    if (XGetWindowProperty(d.get(), window, state, 0, 64, False, XA_ATOM, &type, &format, &count,
                           &after, &data) != Success)
        return false;
    bool found = false;
    if (data != nullptr && type == XA_ATOM && format == 32) {
        // Xlib hands over format 32 data as an array of longs, even where a long has 64 bits;
        // stepping by four bytes would misread it there.
        const auto* atoms = reinterpret_cast<const unsigned long*>(data);
        found = std::find(atoms, atoms + count, above) != atoms + count;
    }
    if (data != nullptr) XFree(data);
    return found;
}

void typeLetter(char letter) {
    const DisplayPtr d = openDisplay();
    if (!d) return;
    const char name[2] = {letter, '\0'};
    // A key code names a key, not a character, and no Shift is pressed, so on a usual layout 'A'
    // and 'a' press the same key. Code 0 means no key carries the symbol.
    const KeyCode code = XKeysymToKeycode(d.get(), XStringToKeysym(name));
    if (code == 0) return;
    XTestFakeKeyEvent(d.get(), code, True, CurrentTime);
    XTestFakeKeyEvent(d.get(), code, False, CurrentTime);
    XSync(d.get(), False);
}

}  // namespace brisquel::testing
