#pragma once

#include "platform/desktop.h"
#include "platform/geometry.h"
#include "screen/matching.h"

namespace brisquel::screen {

// The end-of-game box around one of its bars found at `bar` (window coordinates): a band of at
// least 50 dark grey, or else 50 black, pixels right of the bar, and at least 10 orange pixels
// just below, or else just above, the bar's right side. Orange is compared within
// `orangeTolerance`, the tolerance the bar was found at.
bool passesEndBoxChecks(const WindowMatcher& matcher, platform::WindowHandle window,
                        platform::Point bar, int orangeTolerance);

}  // namespace brisquel::screen
