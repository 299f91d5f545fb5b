// brisquel-practice for Windows: the practice game in a native window of its own.
//   --seed N --pairs N --flip-ms N --memorize-ms N --games N   the game's options
//   --shot DIR   plays one seeded game and writes a BMP of every screen and board state into DIR
// Serving the game as a web page (--serve) is left to the Linux edition.

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/bmp.h"
#include "platform/files.h"
#include "platform/help_and_version.h"
#include "practice/practice_game.h"
#include "practice/shot_tour.h"
#include "practice/win32/practice_window.h"

namespace {

using brisquel::practice::Options;

constexpr const char* kProgram = "brisquel-practice";
constexpr const char* kUsage =
    "Usage: brisquel-practice [options]\n"
    "The Brisquel practice game: a card-matching game whose screens Brisquel reads. It\n"
    "writes one JSON line per game event on its standard output.\n"
    "\n"
    "Options:\n"
    "  --seed <N>         Seed of the deal.\n"
    "  --pairs <N>        Ordinary pairs on the main board (0 to 27).\n"
    "  --flip-ms <N>      How long a mismatched pair shows.\n"
    "  --memorize-ms <N>  How long the letter cards show.\n"
    "  --games <N>        Quit after this many finished games.\n"
    "  --shot <DIR>       Write a BMP of every state of one game into DIR.\n"
    "  -h, --help         Show this help and exit.\n"
    "  --version          Show the version and exit.\n";

struct Command {
    Options options;
    std::string shotFolder;
};

// A whole number up to `limit`, or nothing.
std::optional<std::uint32_t> wholeNumber(const char* text, std::uint32_t limit) {
    if (!text || !*text) return std::nullopt;
    std::uint64_t value = 0;
    for (const char* c = text; *c; ++c) {
        if (*c < '0' || *c > '9') return std::nullopt;
        value = std::min<std::uint64_t>(value * 10 + static_cast<unsigned>(*c - '0'), 1ull << 40);
    }
    if (value > 0xFFFFFFFFull) return std::nullopt;
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(value, limit));
}

// The command line, or the exit status when the program ends at once: 0 after --help or
// --version, 2 for a wrong command line (with a usage message on standard error).
std::optional<Command> parse(int argc, char** argv, int& status) {
    if (const auto answered =
            brisquel::platform::answerHelpOrVersion(argc, argv, kProgram, kUsage)) {
        status = *answered;
        return std::nullopt;
    }
    Command command;
    status = 2;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const bool known = option == "--seed" || option == "--pairs" || option == "--flip-ms" ||
                           option == "--memorize-ms" || option == "--games" || option == "--shot";
        if (!known) {
            std::fprintf(stderr,
                         "%s: Unknown option '%s'.\nTry '%s --help' for more information.\n",
                         kProgram, argv[i], kProgram);
            return std::nullopt;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "%s: Missing value after '%s'.\n", kProgram, argv[i]);
            return std::nullopt;
        }
        const char* value = argv[++i];
        if (option == "--shot") {
            command.shotFolder = value;
            continue;
        }
        const auto number = wholeNumber(value, option == "--pairs"   ? 27u
                                               : option == "--games" ? 1000000u
                                                                     : 0xFFFFFFFFu);
        if (!number) {
            std::fprintf(stderr, "%s needs a whole number\n", option.c_str());
            return std::nullopt;
        }
        if (option == "--seed") command.options.seed = *number;
        if (option == "--pairs") command.options.pairs = static_cast<int>(*number);
        if (option == "--flip-ms") command.options.flipMs = *number;
        if (option == "--memorize-ms") command.options.memorizeMs = *number;
        if (option == "--games") command.options.games = static_cast<int>(*number);
    }
    return command;
}

// Writes a BMP of every frame of one game's tour into `folder`.
int writeShots(const Options& options, const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(brisquel::platform::pathFromUtf8(folder), ec);
    if (ec) {
        std::fprintf(stderr, "cannot make %s\n", folder.c_str());
        return 1;
    }
    const int saved = brisquel::practice::playShotTour(
        options, [&](const brisquel::platform::Bitmap& frame, int number, std::string_view scene) {
            char prefix[8];
            std::snprintf(prefix, sizeof prefix, "%03d", number);
            return brisquel::platform::writeBmp24(
                folder + "/" + prefix + "-" + std::string(scene) + ".bmp", frame);
        });
    if (saved < 0) return 1;
    std::printf("%d pictures written to %s\n", saved, folder.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int status = 0;
    const std::optional<Command> command = parse(argc, argv, status);
    if (!command) return status;
    if (!command->shotFolder.empty()) return writeShots(command->options, command->shotFolder);
    return brisquel::practice::win32::runPracticeWindow(command->options);
}
