#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop.h"
#include "platform/geometry.h"

namespace brisquel::screen {

using platform::Point;
using platform::WindowHandle;

// Visible, not minimised, titled top-level windows larger than 450 x 400 whose class is not a
// shell, tool or utility class, front to back.
std::vector<WindowHandle> listCandidateWindows(platform::Desktop& desktop);

// The first descendant of `parent` with a non-empty title that holds every include string and
// no exclude string; kNoWindow when none does.
WindowHandle findChildByTitle(platform::Desktop& desktop, WindowHandle parent,
                              const std::vector<std::string>& include,
                              const std::vector<std::string>& exclude, bool caseSensitive);
WindowHandle findChildWithTitleText(platform::Desktop& desktop, WindowHandle parent,
                                    std::string_view text, bool caseSensitive);

// The outermost ancestor below the desktop: the window itself when it has no parent.
WindowHandle topLevelAncestor(platform::Desktop& desktop, WindowHandle window);

// The screen point of a point given relative to the window's outer top-left corner; nothing
// when the window's rectangle cannot be read.
std::optional<Point> windowPointToScreen(platform::Desktop& desktop, WindowHandle window, int x,
                                         int y);

// Substring tests as the window search makes them.
bool containsText(std::string_view haystack, std::string_view needle, bool caseSensitive);

}  // namespace brisquel::screen
