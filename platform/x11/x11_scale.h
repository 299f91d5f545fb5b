#pragma once

#include <string>

namespace brisquel::platform::x11 {

// The desktop's scale that a resource database in the text form of xrdb (the root window's
// RESOURCE_MANAGER) sets: Xft.dpi over 96, the base that browsers and toolkits scale from;
// 1 when it sets no usable Xft.dpi.
double scaleFromResources(const std::string& resources);

}  // namespace brisquel::platform::x11
