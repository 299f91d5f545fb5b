/*
 * Loads a picture through QImage and copies it pixel by pixel into a Bitmap, giving a null picture
 * when loading fails.
 */
#include <QImage>
#include <cstring>

#include "tools/cut/shot_reader.h"

namespace brisquel::tools {

// PNG, BMP and the other formats Qt reads.
platform::Bitmap readShot(const std::string& path) {
    const QImage image = QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) return {};
    platform::Bitmap out(image.width(), image.height());
    if (out.isNull()) return {};
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        // Format_RGB32 keeps 0xFF in the top byte; the mask clears it, so 0xFF102030 becomes
        // 0x00102030.
        for (int x = 0; x < image.width(); ++x) out.row(y)[x] = row[x] & 0x00FFFFFFu;
    }
    return out;
}

}  // namespace brisquel::tools
