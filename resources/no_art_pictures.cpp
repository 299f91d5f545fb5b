/*
 * Gives an empty picture list, for a build without drawn pictures.
 */
#include "resources/picture_sources.h"

namespace brisquel::resources {

std::vector<std::pair<int, platform::Bitmap>> artPictures() {
    return {};
}

}  // namespace brisquel::resources
