// brisquel-inspect [--help | --version] SHOT: what Brisquel reads in a screenshot of the game
// window.

#include <png.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bitmap.h"
#include "platform/bmp.h"
#include "platform/help_and_version.h"
#include "tools/inspect/inspect_report.h"

namespace {

using brisquel::platform::Bitmap;

// Reads a PNG file of any colour type into a picture; a null picture when it cannot.
Bitmap readPng(const std::string& path) {
    // libpng's simplified interface wants the structure zeroed and its version set before the
    // first call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    // libpng converts every colour type to this layout. In a little-endian 32-bit word, the bytes
    // blue, green, red, alpha read as 0xAARRGGBB.
    image.format = PNG_FORMAT_BGRA;
    Bitmap picture(static_cast<std::int32_t>(image.width), static_cast<std::int32_t>(image.height));
    if (picture.isNull()) {
        // The header has been read but `png_image_finish_read` will not run, so what libpng holds
        // must be freed by hand. Once that call is made, libpng frees it itself, whether it
        // succeeds or fails.
        png_image_free(&image);
        return {};
    }
    // Four bytes a pixel with no padding between rows; a positive step puts the top row first.
    const int rowBytes = picture.width() * 4;
    if (!png_image_finish_read(&image, nullptr, picture.data(), rowBytes, nullptr)) return {};
    // Keep the pixel words' unused top byte clear, as every other picture has it.
    for (std::int32_t y = 0; y < picture.height(); ++y) {
        // An opaque 0xFF336699 becomes 0x00336699. A transparent pixel just loses its alpha and
        // keeps its colour; nothing is blended.
        std::uint32_t* row = picture.row(y);
        for (std::int32_t x = 0; x < picture.width(); ++x) row[x] &= 0x00FFFFFFu;
    }
    return picture;
}

// Tries the file as a BMP and then as a PNG, without looking at the name's ending. The result is
// null only when both fail.
Bitmap readPicture(const std::string& path) {
    Bitmap picture = brisquel::platform::readBmpFile(path);
    return picture.isNull() ? readPng(path) : picture;
}

constexpr const char* kUsage = "Usage: brisquel-inspect [options] SHOT\n";

const char* const kHelp =
    "Reads a screenshot of the game window the way Brisquel reads the window and prints what\n"
    "it finds: the screen type, the game area's origin, the status string, the board and the\n"
    "solver's answer.\n"
    "\n"
    "Options:\n"
    "  -h, --help  Show this help and exit.\n"
    "  --version   Show the version and exit.\n"
    "\n"
    "Arguments:\n"
    "  SHOT        A PNG or 24-bit BMP screenshot of the game window.\n";

// Returns 2 for a wrong command line, while an unreadable picture ends in 1.
int usage(const std::string& problem) {
    std::fprintf(stderr,
                 "brisquel-inspect: %s\n%sTry 'brisquel-inspect --help' for more information.\n",
                 problem.c_str(), kUsage);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto answered = brisquel::platform::answerHelpOrVersion(
            argc, argv, "brisquel-inspect", std::string(kUsage) + kHelp))
        return *answered;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // Any longer argument with a leading dash counts as an option, so a file named -a.png has
        // to be given as ./-a.png.
        if (argument.size() > 1 && argument[0] == '-') {
            return usage("unknown option '" + std::string(argument) + "'");
        }
    }
    if (argc != 2) return usage("one screenshot is needed");
    // An unreadable file ends the program here with a message, so the report is made only for a
    // picture that has pixels.
    const Bitmap shot = readPicture(argv[1]);
    if (shot.isNull()) {
        std::fprintf(stderr, "brisquel-inspect: cannot read %s as a PNG or 24-bit BMP picture\n",
                     argv[1]);
        return 1;
    }
    std::cout << brisquel::inspect::inspectScreenshot(shot);
    return 0;
}
