#pragma once

#include <optional>
#include <string_view>

namespace brisquel::screen {

// On a desktop scaled by s a browser draws a page at s screen pixels per page pixel at 100 %
// zoom, so the game's pixels match Brisquel's pictures only at zoom 100/s %. The zoom reset
// gets there with Ctrl+0 and then the browser's own zoom-out steps (Ctrl+minus).

// How many zoom-out steps below 100 % make the page one to one in a browser of this window
// class: 0 on an unscaled desktop; nothing when none of the browser's steps is exactly 100/s %
// (no step gives 66.67 % in Firefox for a scale of 1.5).
std::optional<int> oneToOneZoomOutSteps(std::string_view className, double scale);

}  // namespace brisquel::screen
