// brisquel-cut SHOT X Y W H ID
// Cuts the W x H rectangle at (X, Y) out of a screenshot and writes it as the 24-bit picture
// ID.bmp in the current folder, ready for the templates folder beside the program.

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/bmp.h"
#include "tools/cut/shot_reader.h"

namespace {

bool wholeNumber(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

int usage() {
    std::fprintf(stderr,
                 "usage: brisquel-cut SHOT X Y W H ID\n"
                 "  cuts the W x H rectangle at (X, Y) of the screenshot SHOT into ID.bmp\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 7) return usage();
    int x = 0, y = 0, w = 0, h = 0, id = 0;
    if (!wholeNumber(argv[2], x) || !wholeNumber(argv[3], y) || !wholeNumber(argv[4], w) ||
        !wholeNumber(argv[5], h) || !wholeNumber(argv[6], id) || w <= 0 || h <= 0 || id <= 0) {
        return usage();
    }
    const brisquel::platform::Bitmap shot = brisquel::tools::readShot(argv[1]);
    if (shot.isNull()) {
        std::fprintf(stderr, "brisquel-cut: cannot read %s\n", argv[1]);
        return 1;
    }
    if (x < 0 || y < 0 || w > shot.width() - x || h > shot.height() - y) {
        std::fprintf(stderr, "brisquel-cut: the rectangle leaves the %d x %d picture\n",
                     shot.width(), shot.height());
        return 1;
    }
    const std::string out = std::to_string(id) + ".bmp";
    if (!brisquel::platform::writeBmp24(out, shot.cut({x, y, x + w - 1, y + h - 1}))) {
        std::fprintf(stderr, "brisquel-cut: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("%s\n", out.c_str());
    return 0;
}
