#include <QGuiApplication>
#include <QWidget>

#include "app/support/window_class.h"

// Xlib after Qt: its macros (None, Status, Bool) would break Qt's headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace brisquel {

void setWindowClass(QWidget& window, const char* className) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->display()) return;
    const auto id = static_cast<Window>(window.winId());
    XClassHint hint;
    hint.res_name = const_cast<char*>(className);
    hint.res_class = const_cast<char*>(className);
    XSetClassHint(x11->display(), id, &hint);
    XFlush(x11->display());
}

}  // namespace brisquel
