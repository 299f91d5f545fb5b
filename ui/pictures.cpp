/*
 * Fetches pictures through the template loader and copies them row by row into Qt images.
 */
#include "ui/pictures.h"

#include "screen/matching.h"

namespace brisquel {

platform::Bitmap loadPicture(int id) {
    return screen::loadTemplate(id);
}

QImage toQImage(const platform::Bitmap& bitmap) {
    if (bitmap.isNull()) return {};
    QImage image(bitmap.width(), bitmap.height(), QImage::Format_RGB32);
    for (int y = 0; y < bitmap.height(); ++y) {
        const std::uint32_t* src = bitmap.row(y);
        auto* dst = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Format_RGB32 expects 0xFF in the top byte, so 0x00123456 is stored as 0xFF123456.
        for (int x = 0; x < bitmap.width(); ++x) dst[x] = 0xFF000000u | src[x];
    }
    return image;
}

}  // namespace brisquel
