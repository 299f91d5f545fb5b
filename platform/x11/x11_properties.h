#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <string>
#include <vector>

namespace brisquel::platform::x11 {

// The atoms this backend reads and writes, interned once per display.
struct Atoms {
    Atom utf8String;
    Atom netSupported;
    Atom netClientListStacking;
    Atom netActiveWindow;
    Atom netWmName;
    Atom netWmState;
    Atom netWmStateHidden;
    Atom netFrameExtents;
    Atom netWmWindowType;
    Atom wmState;
    std::vector<Atom> shellWindowTypes;

    static Atoms intern(Display* display);
};

// Reads a format-32 property of `type` (XA_CARDINAL, XA_WINDOW, XA_ATOM, ...): each item,
// which Xlib hands over as a C long whatever its width on the wire. Empty when the property
// is missing or of another type or format.
std::vector<unsigned long> readLongs(Display* display, Window window, Atom property, Atom type);

// Reads a format-8 property of `type` as raw bytes; nullopt when missing or of another kind.
std::optional<std::string> readBytes(Display* display, Window window, Atom property, Atom type);

// The window's title in UTF-8: _NET_WM_NAME, else WM_NAME; empty when it has none.
std::string readTitle(Display* display, const Atoms& atoms, Window window);

// The class part of WM_CLASS (the second of its two strings); empty when missing.
std::string readClassName(Display* display, Window window);

// Whether the window manager announces `atom` in _NET_SUPPORTED.
bool wmSupports(Display* display, const Atoms& atoms, Atom atom);

}  // namespace brisquel::platform::x11
