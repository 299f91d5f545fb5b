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

#include "platform/bmp.h"
#include "platform/files.h"
#include "practice/perfect_player.h"
#include "practice/practice_game.h"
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
    Command command;
    status = 2;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "-h" || option == "--help") {
            std::printf("%s", kUsage);
            status = 0;
            return std::nullopt;
        }
        if (option == "--version") {
            std::printf("%s %s\n", kProgram, BRISQUEL_VERSION);
            status = 0;
            return std::nullopt;
        }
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

// Plays one game with a player who knows the cards (after one deliberate mismatch) and saves
// the frame after every step that changed something.
int writeShots(const Options& options, const std::string& folder) {
    using namespace brisquel::practice;
    std::error_code ec;
    std::filesystem::create_directories(brisquel::platform::pathFromUtf8(folder), ec);
    if (ec) {
        std::fprintf(stderr, "cannot make %s\n", folder.c_str());
        return 1;
    }
    PracticeGame game(options);
    brisquel::platform::Bitmap frame;
    int saved = 0;
    const auto save = [&] {
        game.render(frame);
        char number[8];
        std::snprintf(number, sizeof number, "%03d", saved++);
        return brisquel::platform::writeBmp24(
            folder + "/" + number + "-" + std::string(sceneName(game.scene())) + ".bmp", frame);
    };
    if (!save()) return 1;
    std::uint32_t now = 0;
    bool mismatchShown = false;
    for (int step = 0; step < 100000 && game.gamesFinished() == 0; ++step) {
        now += 50;
        game.tick(now);
        std::optional<Point> move = perfectMove(game.view());
        if (game.scene() == Scene::MainBoard && !mismatchShown && move) {
            // Turn two cards that differ, to show the marks of a mismatch.
            const auto& cells = game.view().board.cells;
            int first = -1;
            for (int i = 0; i < kMainCells; ++i) {
                if (cells[static_cast<std::size_t>(i)].highlighted) first = i;
            }
            for (int i = 0; i < kMainCells && first >= 0; ++i) {
                const MainCell& c = cells[static_cast<std::size_t>(i)];
                if (!c.empty() && !c.faceUp &&
                    !facesMatch(c.face, cells[static_cast<std::size_t>(first)].face)) {
                    move = mainCardPoint(i);
                    mismatchShown = true;
                    break;
                }
            }
        }
        if (move) game.click(*move, now);
        if (!game.takeEvents().empty() && !save()) return 1;
    }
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
