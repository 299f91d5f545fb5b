// brisquel-icon OUT.png SIZE: writes the program's icon, enlarged without smoothing to SIZE
// pixels square, for the desktop's menus.
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <cstdlib>

#include "resources/art/art.h"

int main(int argc, char** argv) {
    if (argc != 3 || std::atoi(argv[2]) <= 0) {
        std::fprintf(stderr, "usage: brisquel-icon OUT.png SIZE\n");
        return 2;
    }
    const brisquel::platform::Bitmap icon = brisquel::art::drawIcon(128);
    if (icon.isNull()) return 1;
    const QImage image(reinterpret_cast<const uchar*>(icon.data()), icon.width(), icon.height(),
                       icon.width() * 4, QImage::Format_RGB32);
    const int size = std::atoi(argv[2]);
    return image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                   .save(QString::fromLocal8Bit(argv[1]), "PNG")
               ? 0
               : 1;
}
