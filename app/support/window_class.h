#pragma once

class QWidget;

namespace brisquel {

// Gives a top-level window the window class other programs find it by (on X11 the class part of
// WM_CLASS). Call before the window is first shown; does nothing where windows have no class.
void setWindowClass(QWidget& window, const char* className);

}  // namespace brisquel
