/*
 * Answers the command line without starting the program. answerCommandLine turns the arguments
 * into a text, a stream and an exit status without touching any handle; printAnswer then looks up
 * where that text can go and writes it. The first argument settles the answer, so `--version -h`
 * prints the version.
 */
#include "app/win32/command_line.h"

#include <windows.h>

#include "app/win32/version.h"

namespace brisquel::win32 {

namespace {

constexpr const char* kProgram = "brisquel";

const char* const kUsage = "Usage: brisquel [options]\n";

const char* const kHelp =
    "Watches a card-matching game in a browser window or the practice game, remembers every\n"
    "card it has seen, and points at the best next card or plays it for you.\n"
    "\n"
    "Options:\n"
    "  -h, --help  Show this help and exit.\n"
    "  --version   Show the version and exit.\n"
    "\n"
    "Files:\n"
    "  Zentorra.ini   the settings, beside the program when that folder is writable,\n"
    "                 otherwise in %APPDATA%\\Brisquel\\\n"
    "  templates\\     ID.bmp pictures beside the program replace the built-in pictures\n";

// GetStdHandle gives null when the process has no such stream and INVALID_HANDLE_VALUE when it
// fails, so both lead on to the parent's console.
HANDLE outputHandle(bool toErrorStream) {
    const DWORD stream = toErrorStream ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE;
    HANDLE handle = GetStdHandle(stream);
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE) return handle;
    // A window program started from a console has no streams of its own: it writes to that
    // console.
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return nullptr;
    // CONOUT$ names the screen of the console just attached, so both kinds of answer end up there.
    handle = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                         nullptr);
    return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

}  // namespace

std::optional<CommandLineAnswer> answerCommandLine(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        if (argument == "-h" || argument == "--help")
            return CommandLineAnswer{0, std::string(kUsage) + kHelp, false};
        if (argument == "--version")
            return CommandLineAnswer{0, std::string(kProgram) + " " + BRISQUEL_SHORT_VERSION + "\n",
                                     false};
        const std::string error =
            argument.starts_with("-")
                ? "Unknown option '" + argument.substr(argument.find_first_not_of('-')) + "'."
                : "Unexpected argument '" + argument + "'.";
        // Status 2 tells a refused command line from the 0 of help and version. For `game` the
        // text starts "brisquel: Unexpected argument 'game'." and goes on with the usage line.
        return CommandLineAnswer{2,
                                 std::string(kProgram) + ": " + error + "\n" + kUsage + "Try '" +
                                     kProgram + " --help' for more information.\n",
                                 true};
    }
    // Reached only with an empty list, since each argument returns from the loop.
    return std::nullopt;
}

void printAnswer(const CommandLineAnswer& answer) {
    HANDLE handle = outputHandle(answer.toErrorStream);
    if (handle == nullptr) return;
    DWORD written = 0;
    WriteFile(handle, answer.text.data(), static_cast<DWORD>(answer.text.size()), &written,
              nullptr);
}

}  // namespace brisquel::win32
