// brisquel-cut [--help | --version] SHOT X Y W H ID
// Cuts the W x H rectangle at (X, Y) out of a screenshot and writes it as the 24-bit picture
// ID.bmp in the current folder, ready for the templates folder beside the program.

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/bmp.h"
#include "platform/help_and_version.h"
#include "tools/cut/shot_reader.h"

namespace {

// Reads the whole text as a decimal number or refuses it. `from_chars` takes a leading minus but
// no plus sign or leading space, and stops at the first foreign character, so "12px" parses as 12
// and fails only because `end` is not the end of the text. Empty text and numbers too large for an
// int come back as errors.
bool wholeNumber(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

constexpr const char* kUsage = "Usage: brisquel-cut [options] SHOT X Y W H ID\n";

const char* const kHelp =
    "Cuts the W x H rectangle at (X, Y) of the screenshot SHOT (PNG or 24-bit BMP) into the\n"
    "24-bit picture ID.bmp in the current folder. Put it in the templates/ folder beside\n"
    "brisquel to replace the built-in picture of that id.\n"
    "\n"
    "Options:\n"
    "  -h, --help  Show this help and exit.\n"
    "  --version   Show the version and exit.\n"
    "\n"
    "Arguments:\n"
    "  SHOT        A screenshot of the game window.\n"
    "  X Y         The rectangle's top-left corner in the screenshot, in pixels.\n"
    "  W H         The rectangle's width and height.\n"
    "  ID          The picture's number; the file written is ID.bmp.\n";

// Exit code 2 marks a mistake on the command line; `main` returns 1 when a file or the rectangle
// is at fault.
int usage(const std::string& problem) {
    std::fprintf(stderr, "brisquel-cut: %s\n%sTry 'brisquel-cut --help' for more information.\n",
                 problem.c_str(), kUsage);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto answered = brisquel::platform::answerHelpOrVersion(argc, argv, "brisquel-cut",
                                                                      std::string(kUsage) + kHelp))
        return *answered;
    // Runs before the count is checked, so a mistyped option is named instead of being reported as
    // a wrong number of arguments. A lone "-" passes as an ordinary argument.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // A negative coordinate is an argument, not an option; the rectangle check refuses it.
        const bool negativeNumber =
            argument.size() > 1 && argument[0] == '-' && argument[1] >= '0' && argument[1] <= '9';
        if (argument.size() > 1 && argument[0] == '-' && !negativeNumber) {
            return usage("unknown option '" + std::string(argument) + "'");
        }
    }
    // `argc` counts the program's name too, so six arguments make seven.
    if (argc != 7) return usage("six arguments are needed");
    int x = 0, y = 0, w = 0, h = 0, id = 0;
    if (!wholeNumber(argv[2], x) || !wholeNumber(argv[3], y) || !wholeNumber(argv[4], w) ||
        !wholeNumber(argv[5], h) || !wholeNumber(argv[6], id) || w <= 0 || h <= 0 || id <= 0) {
        return usage("X and Y are whole numbers, W, H and ID positive ones");
    }
    const brisquel::platform::Bitmap shot = brisquel::tools::readShot(argv[1]);
    if (shot.isNull()) {
        std::fprintf(stderr, "brisquel-cut: cannot read %s\n", argv[1]);
        return 1;
    }
    // The size is compared with the room left instead of testing x + w, which could overflow for
    // huge numbers. In a picture 800 wide, X 790 leaves room for W 10 but not for 11.
    if (x < 0 || y < 0 || w > shot.width() - x || h > shot.height() - y) {
        std::fprintf(stderr, "brisquel-cut: the rectangle leaves the %d x %d picture\n",
                     shot.width(), shot.height());
        return 1;
    }
    // Built from the parsed number, not the typed text: an ID of 007 gives 7.bmp.
    const std::string out = std::to_string(id) + ".bmp";
    // The right and bottom edges belong to the rectangle, hence the - 1: X 10 and W 5 cover
    // columns 10 to 14.
    if (!brisquel::platform::writeBmp24(out, shot.cut({x, y, x + w - 1, y + h - 1}))) {
        std::fprintf(stderr, "brisquel-cut: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("%s\n", out.c_str());
    return 0;
}
