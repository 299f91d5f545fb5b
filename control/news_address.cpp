#include "control/news_address.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <vector>

#include "control/site_addresses.h"
#include "settings/config.h"

namespace brisquel {
namespace {

std::string lowered(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

bool allDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::isdigit(c) != 0; });
}

// "127.x.y.z", four decimal parts of at most 255.
bool isIpv4Loopback(std::string_view host) {
    std::vector<int> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = host.find('.', start);
        const std::string_view part = host.substr(start, dot - start);
        if (part.empty() || part.size() > 3 || !allDigits(part)) return false;
        parts.push_back(std::stoi(std::string(part)));
        if (parts.back() > 255) return false;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return parts.size() == 4 && parts[0] == 127;
}

// Hexadecimal groups separated by ':', at most one "::" standing for the zero groups left out.
bool readGroups(std::string_view text, std::vector<std::uint32_t>& groups) {
    if (text.empty()) return true;
    std::size_t start = 0;
    while (true) {
        const std::size_t colon = text.find(':', start);
        const std::string_view group = text.substr(start, colon - start);
        if (group.empty() || group.size() > 4 ||
            !std::all_of(group.begin(), group.end(),
                         [](unsigned char c) { return std::isxdigit(c) != 0; }))
            return false;
        groups.push_back(static_cast<std::uint32_t>(std::stoul(std::string(group), nullptr, 16)));
        if (colon == std::string_view::npos) return true;
        start = colon + 1;
    }
}

// "::1" in any of its spellings.
bool isIpv6Loopback(std::string_view host) {
    std::vector<std::uint32_t> head;
    std::vector<std::uint32_t> tail;
    const std::size_t gap = host.find("::");
    if (gap == std::string_view::npos) {
        if (!readGroups(host, head) || head.size() != 8) return false;
    } else {
        if (!readGroups(host.substr(0, gap), head) || !readGroups(host.substr(gap + 2), tail))
            return false;
        if (head.size() + tail.size() > 7) return false;
        head.resize(8 - tail.size(), 0);
        head.insert(head.end(), tail.begin(), tail.end());
    }
    return std::all_of(head.begin(), head.end() - 1, [](std::uint32_t g) { return g == 0; }) &&
           head.back() == 1;
}

bool isHostName(std::string_view host) {
    return !host.empty() && std::all_of(host.begin(), host.end(), [](unsigned char c) {
        return std::isalnum(c) != 0 || c == '-' || c == '.' || c == '_';
    });
}

}  // namespace

bool isAcceptedNewsAddress(std::string_view address) {
    // Blanks, control characters and bytes beyond ASCII make an address malformed.
    if (std::any_of(address.begin(), address.end(),
                    [](unsigned char c) { return c <= ' ' || c >= 0x7F || c == '\\'; }))
        return false;
    const std::size_t schemeEnd = address.find("://");
    if (schemeEnd == std::string_view::npos) return false;
    const std::string scheme = lowered(address.substr(0, schemeEnd));
    if (scheme != "https" && scheme != "http") return false;

    std::string_view authority = address.substr(schemeEnd + 3);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    const std::size_t at = authority.rfind('@');
    if (at != std::string_view::npos) authority = authority.substr(at + 1);

    std::string_view host = authority;
    std::string_view port;
    bool bracketed = false;
    if (authority.starts_with('[')) {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return false;
        host = authority.substr(1, close - 1);
        const std::string_view rest = authority.substr(close + 1);
        if (!rest.empty() && !rest.starts_with(':')) return false;
        if (!rest.empty()) port = rest.substr(1);
        bracketed = true;
        if (!isIpv6Loopback(host) && scheme == "http") return false;
        if (host.empty()) return false;
    } else {
        const std::size_t colon = authority.find(':');
        if (colon != std::string_view::npos) {
            host = authority.substr(0, colon);
            port = authority.substr(colon + 1);
        }
        if (!isHostName(host)) return false;
    }
    if (!allDigits(port) || port.size() > 5 ||
        (!port.empty() && std::stoi(std::string(port)) > 65535))
        return false;
    if (scheme == "https") return true;
    return bracketed || lowered(host) == "localhost" || isIpv4Loopback(host);
}

std::string tickerAddress(const ProgramPlace& place) {
    const std::string configured = CConfig(place).getString("NEWS", "TickerUrl:", "");
    return isAcceptedNewsAddress(configured) ? configured : defaultTickerUrl();
}

}  // namespace brisquel
