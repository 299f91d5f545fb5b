#pragma once

#include "control/news_downloader.h"

namespace brisquel {

// The news download through Qt Network: an event loop of its own on the calling thread, the
// system's certificate checks for secure addresses.
class QtNewsDownloader final : public NewsDownloader {
  public:
    DownloadResult fetch(const std::string& address, std::size_t maxBytes, std::uint32_t timeoutMs,
                         std::string& body, std::stop_token stop) override;
};

}  // namespace brisquel
