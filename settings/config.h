#pragma once

#include <string>
#include <utility>
#include <vector>

#include "settings/profile_file.h"
#include "settings/program_path.h"

namespace brisquel {

// Reads and writes the settings file "Zentorra.ini". Each object picks the file when made:
// the one in the program's folder when it exists or that folder is writable, otherwise the one
// in the place's user settings folder (the program's own: platform::userSettingsFolder).
class CConfig {
  public:
    static constexpr const char* kFileName = "Zentorra.ini";

    explicit CConfig(const ProgramPlace& place);
    explicit CConfig(std::string path) : path_(std::move(path)) {}
    virtual ~CConfig() = default;

    const std::string& path() const { return path_; }

    // An absent key, or one with an empty value, yields the default; otherwise the value's
    // leading sign and digits, 0 when it has none.
    int getInt(const std::string& section, const std::string& key, int defaultValue) const;
    std::string getString(const std::string& section, const std::string& key,
                          const std::string& defaultValue) const;
    // Writes "%d". Both writers create the file, section and key as needed and replace the
    // file whole, so it is never left half written; false when it cannot be written.
    bool writeInt(const std::string& section, const std::string& key, int value) const;
    bool writeString(const std::string& section, const std::string& key,
                     const std::string& value) const;
    // Writes every entry in one replace of the file: all of them or, on failure, none.
    bool writeAll(const std::vector<ProfileEntry>& entries) const;

  private:
    std::string path_;
};

}  // namespace brisquel
