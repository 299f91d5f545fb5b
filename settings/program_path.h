#pragma once

#include <functional>
#include <string>

namespace brisquel {

// The folder of the running program, without a trailing separator.
std::string ProgramFolder();
// Points ProgramFolder somewhere else (tests); an empty folder restores the program's own.
void SetProgramFolder(std::string folder);

// Whether files can be created in a folder; by default the process's own access rights.
// Tests replace it (root may write anywhere); null restores the default.
using FolderWritableCheck = std::function<bool(const std::string& folder)>;
bool IsFolderWritable(const std::string& folder);
void SetFolderWritableCheck(FolderWritableCheck check);

// The absolute name of a file named in the settings. A name with a drive letter ("C:...") or an
// absolute POSIX name is returned unchanged; any other name, with '\' or '/' separators and
// even with a leading separator, is placed under `folder`. The result uses '/'.
std::string ResolveProgramPath(const std::string& folder, const std::string& fileName);

}  // namespace brisquel
