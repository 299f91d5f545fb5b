#pragma once

#include <string>

#include "platform/bitmap.h"

namespace brisquel::tools {

// Reads a screenshot file into a picture; a null picture when the file cannot be read.
platform::Bitmap readShot(const std::string& path);

}  // namespace brisquel::tools
