/*
 * Feeds raw HTTP request bytes to judgeRequest and checks the verdict, without opening a socket.
 * The first test runs a table of heads, each of which must be decided at once, and the second
 * feeds growing or unfinished input, for which an empty result means that more bytes are needed.
 * Both build well-formed heads with request, while rows about broken line ends or excessive length
 * write their bytes directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "practice/web/request_head.h"

namespace brisquel::practice {
namespace {

// The hosts and origins in the cases spell this port out as text, so a new value here must be
// carried into those strings too.
constexpr std::uint16_t kPort = 8123;

// Each header passed in must bring its own line end. The final one added here is the blank line
// that closes the head, so empty headers still give a complete head.
std::string request(const std::string& line, const std::string& headers) {
    return line + "\r\n" + headers + "\r\n";
}

struct Case {
    const char* name;
    std::string bytes;
    Served answer;
    // Only the HEAD row sets this; for the others the verdict must leave it false.
    bool headOnly = false;
};

TEST(RequestHeadTest, AnswersOnlyTheServersOwnPages) {
    const std::string own = "Host: 127.0.0.1:8123\r\n";
    const std::string ownSocket = own + "Origin: http://127.0.0.1:8123\r\nUpgrade: websocket\r\n";
    // Some rows fix which check comes first: a POST with a foreign host is Forbidden, not
    // MethodNotAllowed. The rows with a Content-Length send no body, so the verdict rests on the
    // head alone; a length of 0 is accepted and 5 is refused. The row with bare line ends never
    // contains the closing blank line, so it is the padding of 8192 blanks that takes it over the
    // size limit.
    const Case cases[] = {
        {"page", request("GET / HTTP/1.1", own), Served::Page},
        {"page by name", request("GET /?x=1 HTTP/1.1", "host: LOCALHOST:8123\r\n"), Served::Page},
        {"script", request("GET /game.js HTTP/1.0", own), Served::Script},
        {"head", request("HEAD / HTTP/1.1", own), Served::Page, true},
        {"socket", request("GET /game HTTP/1.1", ownSocket), Served::Socket},
        {"socket by name",
         request("GET /game HTTP/1.1",
                 "Host: localhost:8123\r\nOrigin: http://localhost:8123\r\nUpgrade: WebSocket\r\n"),
         Served::Socket},
        {"socket address without upgrade", request("GET /game HTTP/1.1", own), Served::NotFound},
        {"other path", request("GET /etc/passwd HTTP/1.1", own), Served::NotFound},
        {"dot path", request("GET /../CMakeLists.txt HTTP/1.1", own), Served::NotFound},
        // Other pages and other names for this machine.
        {"foreign host", request("GET / HTTP/1.1", "Host: evil.example:8123\r\n"),
         Served::Forbidden},
        {"other port", request("GET / HTTP/1.1", "Host: 127.0.0.1:8124\r\n"), Served::Forbidden},
        {"port suffix", request("GET / HTTP/1.1", "Host: 127.0.0.1:18123\r\n"), Served::Forbidden},
        {"no port", request("GET / HTTP/1.1", "Host: 127.0.0.1\r\n"), Served::Forbidden},
        {"no host", request("GET / HTTP/1.1", ""), Served::Forbidden},
        {"foreign origin",
         request(
             "GET /game HTTP/1.1",
             "Host: evil.example:8123\r\nOrigin: http://evil.example\r\nUpgrade: websocket\r\n"),
         Served::Forbidden},
        {"foreign origin, own host",
         request("GET /game HTTP/1.1",
                 own + "Origin: http://evil.example\r\nUpgrade: websocket\r\n"),
         Served::Forbidden},
        {"null origin", request("GET / HTTP/1.1", own + "Origin: null\r\n"), Served::Forbidden},
        {"https origin", request("GET / HTTP/1.1", own + "Origin: https://127.0.0.1:8123\r\n"),
         Served::Forbidden},
        {"socket without origin", request("GET /game HTTP/1.1", own + "Upgrade: websocket\r\n"),
         Served::Forbidden},
        {"foreign host wins over method", request("POST / HTTP/1.1", "Host: evil.example\r\n"),
         Served::Forbidden},
        // Methods and bodies.
        {"post", request("POST / HTTP/1.1", own + "Content-Length: 1073741824\r\n"),
         Served::MethodNotAllowed},
        {"options", request("OPTIONS / HTTP/1.1", own), Served::MethodNotAllowed},
        {"get with body", request("GET / HTTP/1.1", own + "Content-Length: 5\r\n"),
         Served::BodyRefused},
        {"get with chunks", request("GET / HTTP/1.1", own + "Transfer-Encoding: chunked\r\n"),
         Served::BodyRefused},
        {"empty body", request("GET / HTTP/1.1", own + "Content-Length: 0\r\n"), Served::Page},
        // Malformed heads.
        {"two hosts", request("GET / HTTP/1.1", own + own), Served::BadRequest},
        {"folded header", request("GET / HTTP/1.1", own + " x\r\n"), Served::BadRequest},
        {"blank before colon", request("GET / HTTP/1.1", "Host : 127.0.0.1:8123\r\n"),
         Served::BadRequest},
        {"control character", request("GET / HTTP/1.1", own + "X: a\x01\r\n"), Served::BadRequest},
        {"absolute target", request("GET http://127.0.0.1:8123/ HTTP/1.1", own),
         Served::BadRequest},
        {"version", request("GET / HTTP/2.0", own), Served::BadRequest},
        {"bare line ends", "GET / HTTP/1.1\nHost: 127.0.0.1:8123\n\n" + std::string(8192, ' '),
         Served::HeadTooLarge},
        {"long line", "GET /" + std::string(16 << 20, 'a'), Served::HeadTooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto verdict = judgeRequest(c.bytes, kPort);
        // Without a verdict the reads below would be undefined, so the test stops here.
        ASSERT_TRUE(verdict.has_value());
        EXPECT_EQ(verdict->answer, c.answer);
        EXPECT_EQ(verdict->headOnly, c.headOnly);
    }
}

TEST(RequestHeadTest, WaitsForTheWholeHeadUpToItsLimit) {
    const std::string whole = request("GET / HTTP/1.1", "Host: 127.0.0.1:8123\r\n");
    // The whole head is 40 bytes, so the prefixes run from 0 to 39 bytes. The longest lacks just
    // the final line feed and must still wait.
    for (std::size_t n = 0; n < whole.size(); ++n) {
        EXPECT_FALSE(judgeRequest(whole.substr(0, n), kPort).has_value()) << n;
    }
    // What follows the head (a pipelined request) does not change the verdict.
    EXPECT_EQ(judgeRequest(whole + "POST", kPort), (RequestVerdict{Served::Page}));
    // The 5 bytes of the start and the limit less 6 make one byte less than the limit, which still
    // waits. One more byte reaches the limit with no end of head in sight and is refused.
    const std::string unfinished = "GET /" + std::string(kMaxRequestHeadBytes - 6, 'a');
    EXPECT_FALSE(judgeRequest(unfinished, kPort).has_value());
    // An empty result never equals a verdict, so this also checks that there is an answer.
    EXPECT_EQ(judgeRequest(unfinished + "a", kPort), (RequestVerdict{Served::HeadTooLarge}));
}

}  // namespace
}  // namespace brisquel::practice
