/*
 * Settles on one settings path at construction and hands it to the profile functions on every
 * call. No values are cached, so each read goes back to the file.
 */
#include "settings/config.h"

#include <cstdio>
#include <filesystem>

#include "platform/files.h"
#include "settings/profile_file.h"

namespace brisquel {

namespace {

std::string settingsPath(const ProgramPlace& place) {
    const std::string& folder = place.folder();
    const std::string beside = folder + "/" + CConfig::kFileName;
    std::error_code ec;
    // An existing file wins even when its folder is not writable; an error in the existence test
    // counts as no file.
    if (std::filesystem::exists(platform::pathFromUtf8(beside), ec) || place.isWritable(folder))
        return beside;
    const std::string& user = place.userSettingsFolder();
    // Without a user folder the path stays beside the program, and writes there can return false.
    return user.empty() ? beside : user + "/" + CConfig::kFileName;
}

}  // namespace

CConfig::CConfig(const ProgramPlace& place) : path_(settingsPath(place)) {}

int CConfig::getInt(const std::string& section, const std::string& key, int defaultValue) const {
    const auto value = readProfileString(path_, section, key);
    if (!value || value->empty()) return defaultValue;
    // With a default of 5, "key=" gives 5 but "key=abc" gives 0.
    return parseProfileInt(*value);
}

std::string CConfig::getString(const std::string& section, const std::string& key,
                               const std::string& defaultValue) const {
    // Unlike in getInt, a present but empty value is returned as empty.
    return readProfileString(path_, section, key).value_or(defaultValue);
}

bool CConfig::writeInt(const std::string& section, const std::string& key, int value) const {
    // The longest 32-bit value, -2147483648, needs 12 bytes with its terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return writeString(section, key, text);
}

bool CConfig::writeString(const std::string& section, const std::string& key,
                          const std::string& value) const {
    return writeProfileString(path_, section, key, value);
}

bool CConfig::writeAll(const std::vector<ProfileEntry>& entries) const {
    return writeProfileStrings(path_, entries);
}

}  // namespace brisquel
