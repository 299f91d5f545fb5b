#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>

namespace brisquel::platform::x11 {

// Owners of the Xlib resources, so every path out of a function releases them.
struct DisplayCloser {
    void operator()(Display* d) const { XCloseDisplay(d); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

struct XFreeDeleter {
    void operator()(void* p) const { XFree(p); }
};
template <typename T>
using XPtr = std::unique_ptr<T, XFreeDeleter>;

struct ImageDestroyer {
    void operator()(XImage* image) const { XDestroyImage(image); }
};
using ImagePtr = std::unique_ptr<XImage, ImageDestroyer>;

}  // namespace brisquel::platform::x11
