/*
 * Supplies artPictures from the drawing code, building the list on each call.
 */
#include "resources/art/art.h"
#include "resources/picture_sources.h"

namespace brisquel::resources {

std::vector<std::pair<int, platform::Bitmap>> artPictures() {
    return art::drawArtPictures();
}

}  // namespace brisquel::resources
