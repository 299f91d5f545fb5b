#pragma once

#include <utility>
#include <vector>

#include "platform/bitmap.h"

namespace brisquel::resources {

// The program's own drawn pictures (skin, button faces, marker, icons) by id; empty when the
// build has none.
std::vector<std::pair<int, platform::Bitmap>> artPictures();

}  // namespace brisquel::resources
