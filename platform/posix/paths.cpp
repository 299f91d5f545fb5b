/*
 * Works out folders from the process's own link in /proc and from environment variables, and asks
 * the system about write access.
 */
#include "platform/paths.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace brisquel::platform {

std::string executableFolder() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "./";
    std::string folder = exe.parent_path().string();
    // The result ends in a slash: /opt/app/run gives /opt/app/.
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

std::optional<std::string> userSettingsFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // A relative or empty value is passed over for HOME.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/brisquel";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.config/brisquel";
    return std::nullopt;
}

bool canCreateFilesIn(const std::string& folder) {
    return ::access(folder.empty() ? "/" : folder.c_str(), W_OK) == 0;
}

}  // namespace brisquel::platform
