#pragma once

#include <optional>
#include <string_view>

namespace brisquel::platform {

// What every program answers before it looks at the rest of its command line: -h or --help
// prints its help text, --version prints "PROGRAM VERSION" with the project's version, both on
// standard output. Returns the exit status (0) when the command line asked for either, nothing
// when the program goes on.
std::optional<int> answerHelpOrVersion(int argc, char** argv, std::string_view program,
                                       std::string_view help);

}  // namespace brisquel::platform
