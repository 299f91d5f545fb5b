#include "platform/native_desktop.h"
#include "platform/win32/win32_desktop.h"
#include "platform/window_class.h"

namespace brisquel::platform {

std::unique_ptr<Desktop> openNativeDesktop() {
    return std::make_unique<Win32Desktop>();
}

// A Windows window has the class it was made with; there is nothing to set afterwards.
void setWindowClass(void*, WindowHandle, const char*) {}

}  // namespace brisquel::platform
