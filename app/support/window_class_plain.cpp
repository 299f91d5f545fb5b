#include "app/support/window_class.h"

namespace brisquel {

// Without X11 there is no window class to set; the window keeps its object name only.
void setWindowClass(QWidget&, const char*) {}

}  // namespace brisquel
