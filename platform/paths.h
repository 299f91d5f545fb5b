#pragma once

#include <optional>
#include <string>

namespace brisquel::platform {

// The folder that holds the running program, with '/' separators and ending with '/'.
std::string executableFolder();

// The folder in the user's own settings where Brisquel keeps its settings when the program's
// folder cannot hold them: $XDG_CONFIG_HOME/brisquel, by default ~/.config/brisquel; on
// Windows %APPDATA%\Brisquel. Nothing when the environment names no such place.
std::optional<std::string> userSettingsFolder();

// Whether files can be created in a folder by this process: its access rights on POSIX
// systems; on Windows, whose access lists those rights do not show, by creating one.
bool canCreateFilesIn(const std::string& folder);

}  // namespace brisquel::platform
