/*
 * Copies a picture pixel by pixel into an image with an alpha channel, which the source words do
 * not carry.
 */
#include "ui/dialogs/icon_pixmap.h"

#include <QImage>

#include "screen/matching.h"

namespace brisquel {

QPixmap iconPixmap(int id) {
    const platform::Bitmap picture = screen::loadTemplate(id);
    if (picture.isNull()) return QPixmap();
    QImage image(picture.width(), picture.height(), QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        const std::uint32_t* source = picture.row(y);
        auto* target = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            // The top byte is dropped before the comparison, so it cannot hide a white pixel. Only
            // exact white turns clear: 0xFFFFFE becomes the opaque 0xFFFFFFFE.
            const std::uint32_t pixel = source[x] & 0xFFFFFFu;
            target[x] = pixel == 0xFFFFFFu ? qRgba(0, 0, 0, 0) : (0xFF000000u | pixel);
        }
    }
    return QPixmap::fromImage(image);
}

}  // namespace brisquel
