#include "settings/program_path.h"

#include <utility>

#include "platform/paths.h"

namespace brisquel {

namespace {

bool hasDrive(const std::string& name) {
    return name.size() >= 2 && name[1] == ':';
}

void replaceAll(std::string& s, const std::string& from, const std::string& to) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at)) {
        s.replace(at, from.size(), to);
    }
}

void dropTrailingSeparators(std::string& folder) {
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
}

}  // namespace

std::string programFolder() {
    std::string folder = platform::executableFolder();
    dropTrailingSeparators(folder);
    return folder;
}

bool isFolderWritable(const std::string& folder) {
    return platform::canCreateFilesIn(folder);
}

ProgramPlace ProgramPlace::ofRunningProgram() {
    return ProgramPlace(programFolder(), isFolderWritable,
                        platform::userSettingsFolder().value_or(std::string()));
}

ProgramPlace::ProgramPlace(std::string folder, FolderWritableCheck writableCheck,
                           std::string userSettingsFolder)
    : folder_(std::move(folder)),
      writableCheck_(std::move(writableCheck)),
      userSettingsFolder_(std::move(userSettingsFolder)) {
    dropTrailingSeparators(folder_);
}

std::string resolveProgramPath(const std::string& folder, const std::string& fileName) {
    if (hasDrive(fileName) || (!fileName.empty() && fileName.front() == '/')) return fileName;

    // The folder with '\' separators, one at its end, and no doubled ones.
    std::string base = folder;
    replaceAll(base, "/", "\\");
    base += '\\';
    while (base.find("\\\\") != std::string::npos) replaceAll(base, "\\\\", "\\");

    // The name has no drive, so all of it goes under the folder: its own directory part, and
    // even a leading separator, count from there.
    std::string path = base + fileName;
    replaceAll(path, "\\", "/");
    while (path.find("//") != std::string::npos) replaceAll(path, "//", "/");
    return path;
}

}  // namespace brisquel
