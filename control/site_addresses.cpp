/*
 * Builds the web and file addresses the program opens or shows, from values fixed at build time
 * and from local paths. The maker's pages, site name and support address all derive from
 * siteBase(), so they follow one configured site. userGuideAddress prefers a local file, which
 * fileAddress encodes, and falls back to a web page.
 */
#include "control/site_addresses.h"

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
    // With an error code the call reports failure without throwing, and the path is then used as
    // given.
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(file, error);
    if (error) absolute = file;
    std::string path = absolute.generic_string();
    // A path with a drive ("C:/...") gets the third slash of "file:///" before it.
    if (path.empty() || path.front() != '/') path.insert(path.begin(), '/');
    std::string address = "file://";
    for (const char ch : path) {
        // Unsigned, so that byte 0xE9 is written as %E9; a negative char would be widened to
        // FFFFFFE9 and cut short by the buffer.
        const auto c = static_cast<unsigned char>(ch);
        if (keptInAddress(c) || (c == ':' && address.size() == 9)) {
            address += ch;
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
        // Resolves links and the ".." of the second candidate; if that fails, the next candidate
        // is tried.
        const std::filesystem::path real = std::filesystem::canonical(candidate, error);
        if (!error) return fileAddress(real);
    }
    return makerPage("/help/");
}

}  // namespace brisquel
