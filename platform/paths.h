#pragma once

#include <string>

namespace brisquel::platform {

// The folder that holds the running program, ending with '/'.
std::string executableFolder();

}  // namespace brisquel::platform
