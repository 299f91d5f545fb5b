/*
 * Fetches the news file in one blocking call, with the stop token checked before and after it. An
 * address that isAcceptedNewsAddress() refuses is never requested, and body changes only when the
 * result is Done.
 */
#include "app/win32/winhttp_news_downloader.h"

#include <utility>

#include "control/news_address.h"
#include "platform/win32/news_download.h"

namespace brisquel::win32 {

DownloadResult WinHttpNewsDownloader::fetch(const std::string& address, std::size_t maxBytes,
                                            std::uint32_t, std::string& body,
                                            std::stop_token stop) {
    if (stop.stop_requested()) return DownloadResult::Stopped;
    if (!isAcceptedNewsAddress(address)) return DownloadResult::Failed;
    platform::win32::DownloadResult result = platform::win32::downloadBytes(address, maxBytes);
    // A stop requested during the transfer outranks its outcome, even a complete download.
    if (stop.stop_requested()) return DownloadResult::Stopped;
    // WinHTTP's download names its failures only in words: each counts as failed.
    if (!result.bytes) return DownloadResult::Failed;
    body = std::move(*result.bytes);
    return DownloadResult::Done;
}

}  // namespace brisquel::win32
