/*
 * Picks X11Desktop as the native desktop; null without a display.
 */
#include "platform/native_desktop.h"
#include "platform/x11/x11_desktop.h"

namespace brisquel::platform {

std::unique_ptr<Desktop> openNativeDesktop() {
    return X11Desktop::create();
}

}  // namespace brisquel::platform
