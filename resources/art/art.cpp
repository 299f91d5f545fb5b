/*
 * Collects the drawn pictures into one list: the three icons come first, then ids 138 to 164,
 * which keeps the ids increasing. An id in that range that nothing draws, such as 157, is skipped.
 */
#include "resources/art/art.h"

namespace brisquel::art {

using platform::Bitmap;

std::vector<std::pair<int, Bitmap>> drawArtPictures() {
    std::vector<std::pair<int, Bitmap>> pictures;
    for (int id : {kProgramIcon, kPlayIcon, kFolderIcon}) pictures.emplace_back(id, drawIcon(id));
    for (int id = 138; id <= 164; ++id) {
        if (id == kSkin) {
            pictures.emplace_back(id, drawSkin());
        } else if (id == kHintMarker) {
            pictures.emplace_back(id, drawHintMarker());
        } else if (Bitmap face = drawButtonFace(id); !face.isNull()) {
            pictures.emplace_back(id, std::move(face));
        }
    }
    return pictures;
}

}  // namespace brisquel::art
