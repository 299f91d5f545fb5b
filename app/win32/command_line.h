#pragma once

#include <optional>
#include <string>
#include <vector>

namespace brisquel::win32 {

// What the command line asks of the program, answered as the Linux program answers it: the
// text to print, where, and the exit status; nothing when the program should run.
struct CommandLineAnswer {
    int status = 0;
    std::string text;
    bool toErrorStream = false;
};

// `arguments` leaves out the program's own name.
std::optional<CommandLineAnswer> answerCommandLine(const std::vector<std::string>& arguments);

// Prints `answer` on the console the program was started from, or on the stream it was given;
// nothing when it has neither.
void printAnswer(const CommandLineAnswer& answer);

}  // namespace brisquel::win32
