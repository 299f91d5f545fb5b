#pragma once

#include <functional>
#include <string>

namespace brisquel {

// The folder of the running program, without a trailing separator.
std::string programFolder();

// Whether files can be created in a folder.
using FolderWritableCheck = std::function<bool(const std::string& folder)>;
// The check by the process's own rights (platform::canCreateFilesIn).
bool isFolderWritable(const std::string& folder);

// Where the program keeps its files: its folder, how to tell whether files can be created in a
// folder, and the user's settings folder, where the settings go when the program's folder
// cannot hold them. The program takes its own (ofRunningProgram); tests give folders of their
// own and, as root may write anywhere, a check of their own.
class ProgramPlace {
  public:
    // The running program's folder, the process's own rights and the user's settings folder
    // that the environment names (platform::userSettingsFolder).
    static ProgramPlace ofRunningProgram();

    // Trailing separators of `folder` are dropped. An empty `userSettingsFolder` names none:
    // the settings then stay in `folder`.
    explicit ProgramPlace(std::string folder, FolderWritableCheck writableCheck = isFolderWritable,
                          std::string userSettingsFolder = {});

    const std::string& folder() const { return folder_; }
    bool isWritable(const std::string& folder) const { return writableCheck_(folder); }
    const std::string& userSettingsFolder() const { return userSettingsFolder_; }

  private:
    std::string folder_;
    FolderWritableCheck writableCheck_;
    std::string userSettingsFolder_;
};

// The absolute name of a file named in the settings. A name with a drive letter ("C:...") or an
// absolute POSIX name is returned unchanged; any other name, with '\' or '/' separators and
// even with a leading separator, is placed under `folder`. The result uses '/'.
std::string resolveProgramPath(const std::string& folder, const std::string& fileName);

}  // namespace brisquel
