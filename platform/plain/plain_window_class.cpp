#include "platform/window_class.h"

namespace brisquel::platform {

// Without a desktop backend there is no window class to set.
void setWindowClass(void*, WindowHandle, const char*) {}

}  // namespace brisquel::platform
