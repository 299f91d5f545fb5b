#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#ifndef _WIN32
#include <sys/wait.h>
#endif

// Runs a program through the system's shell with its working folder set to `folder` and its
// output discarded; `arguments` come as the shell reads them. Answers the program's exit
// status, or -1 when it did not end normally.
inline int runInFolder(const std::filesystem::path& folder, const std::filesystem::path& program,
                       const std::string& arguments) {
#ifdef _WIN32
    const auto native = [](const std::filesystem::path& p) {
        return std::filesystem::absolute(p).make_preferred().string();
    };
    const std::string command = "cd /d \"" + native(folder) + "\" && \"" + native(program) + "\" " +
                                arguments + " >NUL 2>&1";
    return std::system(command.c_str());
#else
    const std::string command = "cd \"" + folder.string() + "\" && \"" + program.string() + "\" " +
                                arguments + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
}
