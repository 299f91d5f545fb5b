#include "ui/pictures.h"

#include "resources/art/art.h"
#include "screen/matching.h"

namespace brisquel {

namespace {

platform::Bitmap drawPicture(int id) {
    switch (id) {
        case art::kSkin:
            return art::drawSkin();
        case art::kHintMarker:
            return art::drawHintMarker();
        case art::kProgramIcon:
        case art::kPlayIcon:
        case art::kFolderIcon:
            return art::drawIcon(id);
        default:
            return art::drawButtonFace(id);
    }
}

}  // namespace

platform::Bitmap loadPicture(int id) {
    platform::Bitmap picture = screen::loadTemplate(id);
    return picture.isNull() ? drawPicture(id) : picture;
}

QImage toQImage(const platform::Bitmap& bitmap) {
    if (bitmap.isNull()) return {};
    QImage image(bitmap.width(), bitmap.height(), QImage::Format_RGB32);
    for (int y = 0; y < bitmap.height(); ++y) {
        const std::uint32_t* src = bitmap.row(y);
        auto* dst = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < bitmap.width(); ++x) dst[x] = 0xFF000000u | src[x];
    }
    return image;
}

}  // namespace brisquel
