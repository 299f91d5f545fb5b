#pragma once

#include <cstddef>
#include <cstdint>
#include <stop_token>
#include <string>

namespace brisquel {

enum class DownloadResult {
    Done,
    Failed,    // no connection, an error status, a certificate that does not check out, timeout,
               // an address that is neither secure nor on this machine
    TooLarge,  // the body is larger than the cap
    Stopped,   // the caller asked the download to end
};

// Fetches the news file into memory. Each system's network library implements it.
class NewsDownloader {
  public:
    virtual ~NewsDownloader() = default;

    // Fetches `address` into `body` on the calling thread, which is never the user-interface
    // thread: it returns when the transfer ends. Only https addresses, whose certificates are
    // checked, and http addresses on this machine (a loopback address or "localhost") are
    // fetched. The transfer is abandoned when it stays silent for `timeoutMs`, when the body
    // grows past `maxBytes`, and soon after `stop` is requested. Nothing is cached or written to
    // disk.
    virtual DownloadResult fetch(const std::string& address, std::size_t maxBytes,
                                 std::uint32_t timeoutMs, std::string& body,
                                 std::stop_token stop) = 0;
};

}  // namespace brisquel
