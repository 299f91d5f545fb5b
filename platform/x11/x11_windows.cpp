/*
 * Reads the windows of an X display, and activates one, through Xlib requests and window
 * properties. The public methods that talk to the server hold an Impl::Call until they return, and
 * those that take a window id reject impossible ones first; the Impl helpers open no call and rely
 * on their caller's. Enumeration, hit testing and parent lookup share clientsBottomToTop, so they
 * agree on what a top-level window is. That list runs bottom to top, and callers that want the
 * topmost window first walk it backwards.
 */
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdint>

#include "platform/x11/x11_desktop.h"
#include "platform/x11/x11_desktop_impl.h"

namespace brisquel::platform {
namespace {

// Window ids are 29-bit numbers; anything larger cannot name a window.
bool isWindowId(WindowHandle w) {
    return w != kNoWindow && w <= 0x1FFFFFFF;
}

bool contains(const std::vector<unsigned long>& list, unsigned long value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// A frame width from a property, kept in a sane range whatever the property holds.
std::int32_t extent(unsigned long value) {
    // The limit is applied while the value is still unsigned; cast first, 0xFFFFFFFF would become
    // -1 and shrink the frame instead of being held at 65535.
    return static_cast<std::int32_t>(std::min<unsigned long>(value, 0xFFFF));
}

// The children of a window, bottom to top; empty when it is gone.
std::vector<Window> childrenOf(Display* display, Window w, Window* parent = nullptr) {
    Window rootReturn = 0;
    Window parentReturn = 0;
    Window* children = nullptr;
    unsigned count = 0;
    // On failure the caller's parent is left untouched, which is why parentOf starts it at 0.
    if (XQueryTree(display, w, &rootReturn, &parentReturn, &children, &count) == 0) {
        return {};
    }
    // Takes ownership before any further return, so the list Xlib allocated is released on the
    // early exits too.
    x11::XPtr<Window> owned(children);
    if (parent != nullptr) {
        *parent = parentReturn;
    }
    // A window without children yields a null list; its parent has already been stored by now.
    if (children == nullptr) {
        return {};
    }
    return std::vector<Window>(children, children + count);
}

}  // namespace

std::vector<Window> X11Desktop::Impl::clientsBottomToTop() {
    if (x11::wmSupports(display(), atoms, atoms.netClientListStacking)) {
        const auto list = x11::readLongs(display(), root, atoms.netClientListStacking, XA_WINDOW);
        return std::vector<Window>(list.begin(), list.end());
    }
    // No window manager keeps a list: the root's own children are the top-level windows.
    std::vector<Window> out;
    for (Window child : childrenOf(display(), root)) {
        XWindowAttributes attributes{};
        // Input-only windows show nothing, and override-redirect ones, such as menus and tooltips,
        // bypass window management. A child that vanished since the tree was read fails the first
        // test. Unmapped windows stay in the list, so callers check visibility themselves.
        if (XGetWindowAttributes(display(), child, &attributes) != 0 &&
            attributes.c_class == InputOutput && attributes.override_redirect == False) {
            out.push_back(child);
        }
    }
    return out;
}

bool X11Desktop::Impl::alive(Window w) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display(), w, &attributes) != 0;
}

std::optional<WindowInfo> X11Desktop::Impl::describe(Window w) {
    // A trap of its own: a window that vanishes part way is "not found" without spoiling the
    // answers about other windows in the same call.
    x11::ErrorTrap trap(display());
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display(), w, &attributes) == 0) {
        return std::nullopt;
    }
    int x = 0;
    int y = 0;
    Window child = 0;
    // Asks for the position in root coordinates, because the attributes give it relative to the
    // parent, which may be a window manager's frame. The point is the corner inside the border, so
    // the border is subtracted below.
    if (XTranslateCoordinates(display(), w, root, 0, 0, &x, &y, &child) == 0) {
        return std::nullopt;
    }
    // Frame widths left, right, top, bottom, as the window manager drew them.
    const auto frame = x11::readLongs(display(), w, atoms.netFrameExtents, XA_CARDINAL);
    // A shorter property counts as no frame at all, which keeps the four indexes below in bounds.
    const bool framed = frame.size() >= 4;
    const std::int32_t border = attributes.border_width;
    WindowInfo info;
    // Right and bottom are exclusive. A borderless 800 by 600 client at (100, 100) with extents 4,
    // 4, 24, 4 gives left 96, top 76, right 904 and bottom 704.
    info.rect = Rect{
        x - border - (framed ? extent(frame[0]) : 0),
        y - border - (framed ? extent(frame[2]) : 0),
        x + attributes.width + border + (framed ? extent(frame[1]) : 0),
        y + attributes.height + border + (framed ? extent(frame[3]) : 0),
    };
    info.title = x11::readTitle(display(), atoms, w);
    info.className = x11::readClassName(display(), w);
    info.visible = attributes.map_state == IsViewable;
    const auto states = x11::readLongs(display(), w, atoms.netWmState, XA_ATOM);
    const auto wmState = x11::readLongs(display(), w, atoms.wmState, atoms.wmState);
    // Being unmapped is not enough, since a withdrawn window is unmapped too; the first WM_STATE
    // value tells the two apart.
    const bool iconic = attributes.map_state == IsUnmapped && !wmState.empty() &&
                        wmState[0] == static_cast<unsigned long>(IconicState);
    info.minimised = contains(states, atoms.netWmStateHidden) || iconic;
    const auto types = x11::readLongs(display(), w, atoms.netWmWindowType, XA_ATOM);
    // A window may list several types, so one match anywhere in the list is enough.
    info.shellRole = std::any_of(types.begin(), types.end(), [this](unsigned long type) {
        return contains(atoms.shellWindowTypes, type);
    });
    // A property read comes back empty both when the property is absent and when the window has
    // died. Only the trap tells these apart, so it is checked last and a half-filled record is
    // dropped.
    if (!trap.sync()) {
        return std::nullopt;
    }
    return info;
}

WindowHandle X11Desktop::desktopWindow() {
    return impl_->root;
}

std::vector<WindowHandle> X11Desktop::topLevelWindows() {
    Impl::Call call(*impl_);
    const auto clients = impl_->clientsBottomToTop();
    return std::vector<WindowHandle>(clients.rbegin(), clients.rend());
}

std::optional<WindowInfo> X11Desktop::windowInfo(WindowHandle w) {
    if (!isWindowId(w)) {
        return std::nullopt;
    }
    Impl::Call call(*impl_);
    return impl_->describe(static_cast<Window>(w));
}

bool X11Desktop::isWindow(WindowHandle w) {
    if (!isWindowId(w)) {
        return false;
    }
    Impl::Call call(*impl_);
    return impl_->alive(static_cast<Window>(w));
}

// The first hit from the top wins, so lower windows are not queried once it is found. The
// rectangle includes the frame, so a point on a title bar finds the client itself. Windows that
// vanish during the walk are skipped.
WindowHandle X11Desktop::windowAt(Point screen) {
    Impl::Call call(*impl_);
    const auto clients = impl_->clientsBottomToTop();
    for (auto it = clients.rbegin(); it != clients.rend(); ++it) {
        const auto info = impl_->describe(*it);
        if (info && info->visible && !info->minimised && screen.x >= info->rect.left &&
            screen.x < info->rect.right && screen.y >= info->rect.top &&
            screen.y < info->rect.bottom) {
            return *it;
        }
    }
    return kNoWindow;
}

WindowHandle X11Desktop::parentOf(WindowHandle w) {
    if (!isWindowId(w) || w == impl_->root) {
        return kNoWindow;
    }
    Impl::Call call(*impl_);
    // A client the window manager lists is a top-level window, whatever frame holds it.
    const auto clients = impl_->clientsBottomToTop();
    // This must come before the tree query: under a reparenting window manager the client's X
    // parent is its frame, which would otherwise be returned.
    if (std::find(clients.begin(), clients.end(), static_cast<Window>(w)) != clients.end()) {
        return kNoWindow;
    }
    Window parent = 0;
    childrenOf(impl_->display(), static_cast<Window>(w), &parent);
    if (parent == 0 || parent == impl_->root) {
        return kNoWindow;
    }
    return parent;
}

// The window itself is not in the result. If its children are A below B, and B holds C, the stack
// goes from A, B to A, C and then A, giving the order B, C, A.
std::vector<ChildWindow> X11Desktop::descendants(WindowHandle w) {
    if (!isWindowId(w)) {
        return {};
    }
    Impl::Call call(*impl_);
    // Depth first, each window before its children, the topmost child first; the stack holds
    // siblings bottom to top so the topmost is taken first.
    std::vector<ChildWindow> out;
    std::vector<Window> pending = childrenOf(impl_->display(), static_cast<Window>(w));
    while (!pending.empty()) {
        const Window next = pending.back();
        pending.pop_back();
        out.push_back({next, x11::readTitle(impl_->display(), impl_->atoms, next)});
        const auto children = childrenOf(impl_->display(), next);
        pending.insert(pending.end(), children.begin(), children.end());
    }
    return out;
}

WindowHandle X11Desktop::foregroundWindow() {
    Impl::Call call(*impl_);
    Display* display = impl_->display();
    if (x11::wmSupports(display, impl_->atoms, impl_->atoms.netActiveWindow)) {
        const auto active =
            x11::readLongs(display, impl_->root, impl_->atoms.netActiveWindow, XA_WINDOW);
        return active.empty() ? kNoWindow : active[0];
    }
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    // None and PointerRoot are focus modes, not windows; PointerRoot is 1 and would otherwise pass
    // for an id.
    return focus == None || focus == PointerRoot ? kNoWindow : focus;
}

bool X11Desktop::setForegroundWindow(WindowHandle w) {
    if (!isWindowId(w)) {
        return false;
    }
    Impl::Call call(*impl_);
    Display* display = impl_->display();
    const auto window = static_cast<Window>(w);
    // The message below goes to the root window with the target only as data, so the server would
    // raise no error for a dead target.
    if (!impl_->alive(window)) {
        return false;
    }
    if (x11::wmSupports(display, impl_->atoms, impl_->atoms.netActiveWindow)) {
        // Asked of the window manager as a pager would (source 2), so it is not refused as
        // focus stealing.
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = impl_->atoms.netActiveWindow;
        event.xclient.format = 32;
        event.xclient.data.l[0] = 2;
        event.xclient.data.l[1] = CurrentTime;
        event.xclient.data.l[2] = 0;
        // These masks on the root deliver the message to the client that manages its children, the
        // window manager.
        XSendEvent(display, impl_->root, False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &event);
    } else {
        XRaiseWindow(display, window);
        XSetInputFocus(display, window, RevertToParent, CurrentTime);
    }
    // The requests above return before the server handles them, so errors such as focusing an
    // unviewable window show up only after this sync. True means no error was raised, not that the
    // window manager complied.
    return call.trap().sync();
}

}  // namespace brisquel::platform
