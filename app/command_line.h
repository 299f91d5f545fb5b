#pragma once

#include <optional>

namespace brisquel {

// Answers the command line the way Linux programs do, before any window exists: --help and
// --version print to standard output; anything else the program does not take prints a usage
// message to standard error. Returns the exit status when the program should end at once
// (0 after --help or --version, 2 for a wrong command line), nothing when it should run.
std::optional<int> answerCommandLine(int argc, char** argv);

}  // namespace brisquel
