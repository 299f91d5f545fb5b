// The served game's request bytes, as a connection delivers them. Whatever arrives: the head is
// judged only within its limit; a verdict, once given, does not change as more bytes come; the
// socket goes only to the server's own origin, and only GET and HEAD reach a page.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "practice/web/request_head.h"

namespace {

using brisquel::practice::judgeRequest;
using brisquel::practice::kMaxRequestHeadBytes;
using brisquel::practice::RequestVerdict;
using brisquel::practice::Served;

constexpr std::uint16_t kPort = 8123;

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto verdict = judgeRequest(bytes, kPort);
    if (!verdict) {
        // Undecided only while the head is unfinished and within its limit.
        FUZZ_CHECK(size < kMaxRequestHeadBytes);
        FUZZ_CHECK(!contains(bytes, "\r\n\r\n"));
        return 0;
    }
    // Bytes past the head, or past the limit, change nothing: the server never needs them.
    const std::size_t end = bytes.find("\r\n\r\n");
    const std::size_t decisive = end == std::string_view::npos || end + 4 > kMaxRequestHeadBytes
                                     ? kMaxRequestHeadBytes
                                     : end + 4;
    FUZZ_CHECK(judgeRequest(bytes.substr(0, decisive), kPort) == verdict);
    FUZZ_CHECK(judgeRequest(std::string(bytes) + "GET / HTTP/1.1\r\n\r\n", kPort) == verdict);

    const std::string_view head = bytes.substr(0, decisive);
    if (verdict->answer == Served::Socket) {
        FUZZ_CHECK(head.substr(0, 4) == "GET ");
        FUZZ_CHECK(contains(head, ":8123"));
    }
    if (verdict->answer == Served::Page || verdict->answer == Served::Script) {
        FUZZ_CHECK(head.substr(0, 4) == "GET " || head.substr(0, 5) == "HEAD ");
    }
    return 0;
}
