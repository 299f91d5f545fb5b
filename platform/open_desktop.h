#pragma once

#include <memory>

#include "platform/desktop.h"

namespace brisquel::platform {

// The desktop of the session the program runs in: the wlroots one when the compositor offers
// sway's window tree, screen copies and virtual input; otherwise the X11 one; null when
// neither can be reached.
std::unique_ptr<Desktop> openDesktop();

}  // namespace brisquel::platform
