#include "control/site_addresses.h"

#include <cctype>
#include <cstdio>
#include <system_error>

namespace brisquel {
namespace {

// The configured site without a trailing '/', so that pages are appended with one.
std::string siteBase() {
    std::string site = BRISQUEL_MAKER_SITE;
    while (!site.empty() && site.back() == '/') site.pop_back();
    return site;
}

// Letters, digits, "-._~" and the path's '/' stand as they are in an address; every other
// byte is written as %XX.
bool keptInAddress(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == '/';
}

}  // namespace

std::string makerSite() {
    return siteBase() + '/';
}

std::string makerPage(std::string_view path) {
    return siteBase() + std::string(path);
}

std::string defaultTickerUrl() {
    return BRISQUEL_TICKER_URL;
}

std::string gamePage() {
    return BRISQUEL_GAME_PAGE;
}

std::string makerSiteName() {
    const std::string site = siteBase();
    const std::size_t scheme = site.find("://");
    const std::size_t start = scheme == std::string::npos ? 0 : scheme + 3;
    const std::size_t end = site.find_first_of(":/", start);
    return site.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string supportEmail() {
    return "support@" + makerSiteName();
}

std::string fileAddress(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(file, error);
    if (error) absolute = file;
    std::string path = absolute.generic_string();
    // A path with a drive ("C:/...") gets the third slash of "file:///" before it.
    if (path.empty() || path.front() != '/') path.insert(path.begin(), '/');
    // A drive's colon ("/C:/...") stands as it is.
    const bool drive =
        path.size() > 2 && std::isalpha(static_cast<unsigned char>(path[1])) != 0 && path[2] == ':';
    std::string address = "file://";
    for (std::size_t i = 0; i < path.size(); ++i) {
        const auto c = static_cast<unsigned char>(path[i]);
        if (keptInAddress(c) || (drive && i == 2)) {
            address += path[i];
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            address += escaped;
        }
    }
    return address;
}

std::string userGuideAddress(const std::string& programFolder) {
    const std::filesystem::path program(programFolder);
    const std::filesystem::path candidates[] = {
        program / "user-guide.md",
        program / ".." / "share" / "doc" / "brisquel" / "user-guide.md",
        std::filesystem::path(BRISQUEL_DOCS_DIR) / "user-guide.md",
    };
    for (const std::filesystem::path& candidate : candidates) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(candidate, error)) continue;
        const std::filesystem::path real = std::filesystem::canonical(candidate, error);
        if (!error) return fileAddress(real);
    }
    return makerPage("/help/");
}

}  // namespace brisquel
