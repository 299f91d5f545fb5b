// brisquel-shot OUT.png: writes a picture of the whole screen, exactly as the program captures
// it, through the desktop the program would choose (X11, or wlroots inside a sway session). The
// name's ending picks the format (.png, or .bmp where speed matters).
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

#include "platform/open_desktop.h"
#include "platform/paths.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: brisquel-shot OUT.png\n");
        return 2;
    }
    auto desktop = brisquel::platform::openDesktop(brisquel::platform::executableFolder());
    if (!desktop) {
        std::fprintf(stderr, "brisquel-shot: cannot reach the desktop\n");
        return 1;
    }
    const brisquel::platform::Size size = desktop->screenSize();
    const brisquel::platform::Bitmap shot =
        desktop->captureScreen({0, 0, size.width - 1, size.height - 1});
    if (shot.isNull()) return 1;
    const QImage image(reinterpret_cast<const uchar*>(shot.data()), shot.width(), shot.height(),
                       shot.width() * 4, QImage::Format_RGB32);
    return image.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
