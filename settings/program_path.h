#pragma once

#include <functional>
#include <string>

namespace brisquel {

// The folder of the running program, without a trailing separator.
std::string programFolder();

// Whether files can be created in a folder.
using FolderWritableCheck = std::function<bool(const std::string& folder)>;
// The check by the process's own access rights.
bool isFolderWritable(const std::string& folder);

// Where the program keeps its files: its folder, and how to tell whether files can be created
// in a folder. By default the running program's own folder and the process's access rights;
// tests give a folder of their own and, as root may write anywhere, a check of their own.
class ProgramPlace {
  public:
    // Trailing separators of `folder` are dropped.
    explicit ProgramPlace(std::string folder = programFolder(),
                          FolderWritableCheck writableCheck = isFolderWritable);

    const std::string& folder() const { return folder_; }
    bool isWritable(const std::string& folder) const { return writableCheck_(folder); }

  private:
    std::string folder_;
    FolderWritableCheck writableCheck_;
};

// The absolute name of a file named in the settings. A name with a drive letter ("C:...") or an
// absolute POSIX name is returned unchanged; any other name, with '\' or '/' separators and
// even with a leading separator, is placed under `folder`. The result uses '/'.
std::string resolveProgramPath(const std::string& folder, const std::string& fileName);

}  // namespace brisquel
