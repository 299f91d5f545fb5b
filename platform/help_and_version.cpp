/*
 * Scans the arguments in order and answers the first help or version request, so `--version
 * --help` prints only the version.
 */
#include "platform/help_and_version.h"

#include <cstdio>

namespace brisquel::platform {

std::optional<int> answerHelpOrVersion(int argc, char** argv, std::string_view program,
                                       std::string_view help) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-h" || argument == "--help") {
            std::fwrite(help.data(), 1, help.size(), stdout);
            return 0;
        }
        if (argument == "--version") {
            // The precision limits the print to the view's length, since a string_view need not
            // end in a null.
            std::printf("%.*s %s\n", static_cast<int>(program.size()), program.data(),
                        BRISQUEL_VERSION);
            return 0;
        }
    }
    return std::nullopt;
}

}  // namespace brisquel::platform
