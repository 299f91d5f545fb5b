#pragma once

#include "platform/desktop.h"
#include "platform/geometry.h"

namespace brisquel::screen {

// The end-of-game box around one of its bars found at `bar` (window coordinates): a band of at
// least 50 dark grey, or else 50 black, pixels right of the bar, and at least 10 orange pixels
// just below, or else just above, the bar's right side. Orange is compared within the current
// template tolerance.
bool passesEndBoxChecks(platform::WindowHandle window, platform::Point bar);

}  // namespace brisquel::screen
