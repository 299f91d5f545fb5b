/*
 * Chooses where the settings file lives and passes typed reads and writes on to the profile
 * functions. The path is fixed at construction and no values are cached, so each call works on the
 * file as it is at that moment.
 */
#include "settings/config.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "settings/profile_file.h"

namespace brisquel {

namespace {

// The user's config folder for this program, or nothing when the environment names none.
std::optional<std::string> userConfigFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // Only an absolute path is accepted; an unset, empty or relative value falls through to HOME.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/brisquel";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.config/brisquel";
    return std::nullopt;
}

std::string settingsPath(const ProgramPlace& place) {
    const std::string& folder = place.folder();
    const std::string beside = folder + "/" + CConfig::kFileName;
    std::error_code ec;
    // An existing file wins even if its folder is not writable. The path beside the program is
    // also the last resort when the environment names no user folder.
    if (std::filesystem::exists(beside, ec) || place.isWritable(folder)) return beside;
    const auto user = userConfigFolder();
    return user ? *user + "/" + CConfig::kFileName : beside;
}

}  // namespace

CConfig::CConfig(const ProgramPlace& place) : path_(settingsPath(place)) {}

int CConfig::getInt(const std::string& section, const std::string& key, int defaultValue) const {
    const auto value = readProfileString(path_, section, key);
    if (!value || value->empty()) return defaultValue;
    return parseProfileInt(*value);
}

std::string CConfig::getString(const std::string& section, const std::string& key,
                               const std::string& defaultValue) const {
    // Unlike getInt, a key that is present with an empty value yields the empty string, not the
    // default.
    return readProfileString(path_, section, key).value_or(defaultValue);
}

bool CConfig::writeInt(const std::string& section, const std::string& key, int value) const {
    // The longest int, "-2147483648", needs 11 characters plus the terminator.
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
