/*
 * Gives a window one string as both its instance and class name and flushes, so the request leaves
 * at once; a null display does nothing.
 */
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "platform/window_class.h"

namespace brisquel::platform {

void setWindowClass(void* display, WindowHandle window, const char* className) {
    if (display == nullptr) return;
    auto* x11 = static_cast<Display*>(display);
    XClassHint hint;
    hint.res_name = const_cast<char*>(className);
    hint.res_class = const_cast<char*>(className);
    XSetClassHint(x11, static_cast<Window>(window), &hint);
    XFlush(x11);
}

}  // namespace brisquel::platform
