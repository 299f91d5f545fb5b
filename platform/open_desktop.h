#pragma once

#include <memory>
#include <string>

#include "platform/desktop.h"

namespace brisquel::platform {

// The desktop of the session the program runs in: the wlroots one when the compositor offers
// sway's window tree, screen copies and virtual input; otherwise the X11 one (on Windows the
// Win32 one); null when none can be reached. A desktop that keeps something between runs (the
// portal's permission) keeps it in `programFolder`.
std::unique_ptr<Desktop> openDesktop(const std::string& programFolder);

}  // namespace brisquel::platform
