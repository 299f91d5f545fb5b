#pragma once

#include <memory>

#include "platform/desktop.h"

namespace brisquel::platform {

// The desktop the program runs on, through the backend the build chose; null when it cannot be
// reached (no display) or the build has no desktop backend.
std::unique_ptr<Desktop> openNativeDesktop();

}  // namespace brisquel::platform
