#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// The served game's answer to an HTTP request, decided from the request's head alone. Only the
// server's own pages may use it: the Host header must name the server itself (127.0.0.1:PORT or
// localhost:PORT) and an Origin header, which a browser sends for the socket and for requests made
// by other pages' scripts, must be the server's own. That keeps other web pages out, through DNS
// rebinding as well. Only GET and HEAD are answered and no request may carry a body.
namespace brisquel::practice {

enum class Served {
    Page,              // "/"
    Script,            // "/game.js"
    Socket,            // a WebSocket handshake on "/game" from the server's own page
    NotFound,          // 404
    Forbidden,         // 403: a foreign host or origin
    MethodNotAllowed,  // 405: a method other than GET and HEAD
    BodyRefused,       // 413: a request that carries a body
    HeadTooLarge,      // 431: no end of the head within kMaxRequestHeadBytes
    BadRequest,        // 400: not a well-formed HTTP/1.x request head
};

struct RequestVerdict {
    Served answer = Served::BadRequest;
    bool headOnly = false;  // a HEAD request: the answer goes without its body
    friend bool operator==(const RequestVerdict&, const RequestVerdict&) = default;
};

// The request line and the headers together, up to and including the empty line that ends them.
inline constexpr std::size_t kMaxRequestHeadBytes = 8192;

// The verdict on the request at the start of `received`, for a server on `port`; nothing while
// the head is unfinished and shorter than kMaxRequestHeadBytes.
std::optional<RequestVerdict> judgeRequest(std::string_view received, std::uint16_t port);

// The status code of an answer that is not a page or the socket.
int statusCode(Served answer);

}  // namespace brisquel::practice
