#pragma once

#include "platform/desktop.h"

namespace brisquel::platform {

// Gives a top-level window the window class other programs find it by (on X11 the class part of
// WM_CLASS). `display` is the toolkit's own connection to the display server (an Xlib Display
// on X11), so the request follows the window's creation on the same connection; null does
// nothing. Call before the window is first shown; does nothing where windows have no class.
void setWindowClass(void* display, WindowHandle window, const char* className);

}  // namespace brisquel::platform
