#include "practice/web/request_head.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace brisquel::practice {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kHeadEnd = "\r\n\r\n";

bool sameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// A token as HTTP defines it (method and header names): visible characters but separators.
bool isToken(std::string_view text) {
    constexpr std::string_view kSeparators = "()<>@,;:\\\"/[]?={} \t";
    return !text.empty() && std::all_of(text.begin(), text.end(), [&](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u > 0x20 && u < 0x7f && kSeparators.find(c) == std::string_view::npos;
    });
}

// A header value: visible characters, blanks and bytes past ASCII, no other control character.
bool isFieldValue(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u == '\t' || (u >= 0x20 && u != 0x7f);
    });
}

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The headers the verdict depends on; each may appear once.
struct Headers {
    std::optional<std::string_view> host;
    std::optional<std::string_view> origin;
    std::optional<std::string_view> upgrade;
    std::optional<std::string_view> contentLength;
    bool transferEncoding = false;
};

// Reads the header lines into `headers`; false when a line is malformed or a header the verdict
// depends on appears twice.
bool readHeaders(std::string_view lines, Headers& headers) {
    while (!lines.empty()) {
        const std::size_t end = lines.find(kLineEnd);
        const std::string_view line = lines.substr(0, end);
        lines.remove_prefix(end == std::string_view::npos ? lines.size() : end + kLineEnd.size());
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) return false;
        const std::string_view name = line.substr(0, colon);
        const std::string_view value = trimBlanks(line.substr(colon + 1));
        // A name must be a token right up to its colon; a line starting with a blank (the old
        // folded form) is refused with it.
        if (!isToken(name) || !isFieldValue(value)) return false;
        std::optional<std::string_view>* slot = nullptr;
        if (sameText(name, "host")) slot = &headers.host;
        if (sameText(name, "origin")) slot = &headers.origin;
        if (sameText(name, "upgrade")) slot = &headers.upgrade;
        if (sameText(name, "content-length")) slot = &headers.contentLength;
        if (sameText(name, "transfer-encoding")) headers.transferEncoding = true;
        if (slot == nullptr) continue;
        if (slot->has_value()) return false;
        *slot = value;
    }
    return true;
}

bool isOwnHost(std::string_view host, std::uint16_t port) {
    const std::size_t colon = host.rfind(':');
    if (colon == std::string_view::npos) return false;
    const std::string_view name = host.substr(0, colon);
    const std::string_view digits = host.substr(colon + 1);
    unsigned value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // A plain decimal port: no sign, no leading zero, nothing after it.
    if (digits.empty() || digits.front() == '0' || error != std::errc{} ||
        end != digits.data() + digits.size() || value != port) {
        return false;
    }
    return name == "127.0.0.1" || sameText(name, "localhost");
}

bool isOwnOrigin(std::string_view origin, std::uint16_t port) {
    constexpr std::string_view kScheme = "http://";
    return origin.size() > kScheme.size() && sameText(origin.substr(0, kScheme.size()), kScheme) &&
           isOwnHost(origin.substr(kScheme.size()), port);
}

}  // namespace

std::optional<RequestVerdict> judgeRequest(std::string_view received, std::uint16_t port) {
    const std::size_t headEnd = received.substr(0, kMaxRequestHeadBytes).find(kHeadEnd);
    if (headEnd == std::string_view::npos) {
        if (received.size() < kMaxRequestHeadBytes) return std::nullopt;
        return RequestVerdict{Served::HeadTooLarge};
    }
    // The request line and the header lines, each without its line end.
    const std::string_view head = received.substr(0, headEnd);
    const std::size_t lineEnd = head.find(kLineEnd);
    const std::string_view requestLine = head.substr(0, lineEnd);
    const std::string_view headerLines = lineEnd == std::string_view::npos
                                             ? std::string_view{}
                                             : head.substr(lineEnd + kLineEnd.size());

    const std::size_t firstSpace = requestLine.find(' ');
    const std::size_t secondSpace = requestLine.find(' ', firstSpace + 1);
    if (firstSpace == std::string_view::npos || secondSpace == std::string_view::npos) {
        return RequestVerdict{Served::BadRequest};
    }
    const std::string_view method = requestLine.substr(0, firstSpace);
    const std::string_view target =
        requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    const std::string_view version = requestLine.substr(secondSpace + 1);
    const bool targetOk = !target.empty() && target.front() == '/' &&
                          std::all_of(target.begin(), target.end(), [](char c) {
                              const auto u = static_cast<unsigned char>(c);
                              return u > 0x20 && u < 0x7f;
                          });
    Headers headers;
    if (!isToken(method) || !targetOk || (version != "HTTP/1.1" && version != "HTTP/1.0") ||
        !readHeaders(headerLines, headers)) {
        return RequestVerdict{Served::BadRequest};
    }

    // Foreign hosts and origins learn nothing more, not even which methods are answered.
    if (!headers.host || !isOwnHost(*headers.host, port) ||
        (headers.origin && !isOwnOrigin(*headers.origin, port))) {
        return RequestVerdict{Served::Forbidden};
    }
    const bool get = method == "GET";
    const bool headOnly = method == "HEAD";
    if (!get && !headOnly) return RequestVerdict{Served::MethodNotAllowed};
    if (headers.transferEncoding || (headers.contentLength && *headers.contentLength != "0")) {
        return RequestVerdict{Served::BodyRefused, headOnly};
    }

    const std::string_view path = target.substr(0, target.find('?'));
    if (path == "/") return RequestVerdict{Served::Page, headOnly};
    if (path == "/game.js") return RequestVerdict{Served::Script, headOnly};
    // The socket is only for a browser page, which always names its origin; a plain request
    // for its address is not found.
    if (path == "/game" && get && headers.upgrade && sameText(*headers.upgrade, "websocket")) {
        if (!headers.origin) return RequestVerdict{Served::Forbidden};
        return RequestVerdict{Served::Socket};
    }
    return RequestVerdict{Served::NotFound, headOnly};
}

int statusCode(Served answer) {
    switch (answer) {
        case Served::Page:
        case Served::Script:
            return 200;
        case Served::Socket:
            return 101;
        case Served::NotFound:
            return 404;
        case Served::Forbidden:
            return 403;
        case Served::MethodNotAllowed:
            return 405;
        case Served::BodyRefused:
            return 413;
        case Served::HeadTooLarge:
            return 431;
        case Served::BadRequest:
            return 400;
    }
    return 400;
}

}  // namespace brisquel::practice
