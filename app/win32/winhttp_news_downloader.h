#pragma once

#include "control/news_downloader.h"

namespace brisquel::win32 {

// Fetches the news file through WinHTTP, with the system's certificate checks. WinHTTP gives
// up on a silent server by itself, after its own timeout; a stop asked for during the transfer
// takes effect when it ends.
class WinHttpNewsDownloader final : public NewsDownloader {
  public:
    DownloadResult fetch(const std::string& address, std::size_t maxBytes, std::uint32_t timeoutMs,
                         std::string& body, std::stop_token stop) override;
};

}  // namespace brisquel::win32
