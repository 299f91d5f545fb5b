#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace brisquel::platform::win32 {

struct DownloadResult {
    // The body of a successful answer (status 200), or nothing.
    std::optional<std::string> bytes;
    // Why there is no body, in plain words; empty on success.
    std::string error;
};

// Fetches a small file into memory through WinHTTP: https with the system's certificate checks,
// plain http only from this computer (127.0.0.1, ::1, localhost). Redirects are not followed to
// plain http. A body longer than `maxBytes` is refused. Blocks; call it off the user-interface
// thread.
DownloadResult downloadBytes(const std::string& url, std::size_t maxBytes);

}  // namespace brisquel::platform::win32
