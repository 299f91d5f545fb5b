#include "platform/win32/news_download.h"

#include <windows.h>
#include <winhttp.h>

#include <cwctype>

#include "platform/win32/wide.h"

namespace brisquel::platform::win32 {

namespace {

// Owns a WinHTTP handle.
class Internet {
  public:
    explicit Internet(HINTERNET handle) : handle_(handle) {}
    ~Internet() {
        if (handle_) WinHttpCloseHandle(handle_);
    }
    Internet(const Internet&) = delete;
    Internet& operator=(const Internet&) = delete;
    HINTERNET get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

  private:
    HINTERNET handle_;
};

constexpr DWORD kTimeoutMs = 15000;

bool isLoopbackHost(std::wstring host) {
    for (wchar_t& c : host) c = static_cast<wchar_t>(std::towlower(c));
    return host == L"127.0.0.1" || host == L"localhost" || host == L"[::1]" || host == L"::1";
}

DownloadResult failure(const std::string& what) {
    return {std::nullopt, what + " (error " + std::to_string(GetLastError()) + ")"};
}

}  // namespace

DownloadResult downloadBytes(const std::string& url, std::size_t maxBytes) {
    const std::wstring address = widen(url);
    URL_COMPONENTS parts{};
    parts.dwStructSize = sizeof parts;
    parts.dwSchemeLength = static_cast<DWORD>(-1);
    parts.dwHostNameLength = static_cast<DWORD>(-1);
    parts.dwUrlPathLength = static_cast<DWORD>(-1);
    parts.dwExtraInfoLength = static_cast<DWORD>(-1);
    if (address.empty() || !WinHttpCrackUrl(address.c_str(), 0, 0, &parts)) {
        return {std::nullopt, "not a web address"};
    }
    const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
    const bool secure = parts.nScheme == INTERNET_SCHEME_HTTPS;
    if (!secure && !(parts.nScheme == INTERNET_SCHEME_HTTP && isLoopbackHost(host))) {
        return {std::nullopt, "only https addresses are fetched"};
    }
    std::wstring path(parts.lpszUrlPath, parts.dwUrlPathLength);
    path.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
    if (path.empty()) path = L"/";

    const Internet session(WinHttpOpen(L"Brisquel", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY,
                                       WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
    if (!session) return failure("cannot start WinHTTP");
    WinHttpSetTimeouts(session.get(), kTimeoutMs, kTimeoutMs, kTimeoutMs, kTimeoutMs);
    const Internet connection(WinHttpConnect(session.get(), host.c_str(), parts.nPort, 0));
    if (!connection) return failure("cannot reach the server");
    const Internet request(WinHttpOpenRequest(connection.get(), L"GET", path.c_str(), nullptr,
                                              WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES,
                                              secure ? WINHTTP_FLAG_SECURE : 0));
    if (!request) return failure("cannot make the request");
    // A loopback answer is never sent on elsewhere; an https one never to plain http.
    DWORD policy = secure ? WINHTTP_OPTION_REDIRECT_POLICY_DISALLOW_HTTPS_TO_HTTP
                          : WINHTTP_OPTION_REDIRECT_POLICY_NEVER;
    WinHttpSetOption(request.get(), WINHTTP_OPTION_REDIRECT_POLICY, &policy, sizeof policy);
    if (!WinHttpSendRequest(request.get(), WINHTTP_NO_ADDITIONAL_HEADERS, 0,
                            WINHTTP_NO_REQUEST_DATA, 0, 0, 0) ||
        !WinHttpReceiveResponse(request.get(), nullptr)) {
        return failure("no answer from the server");
    }
    DWORD status = 0;
    DWORD size = sizeof status;
    if (!WinHttpQueryHeaders(request.get(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                             WINHTTP_HEADER_NAME_BY_INDEX, &status, &size,
                             WINHTTP_NO_HEADER_INDEX)) {
        return failure("no status in the answer");
    }
    if (status != 200) return {std::nullopt, "the server answered " + std::to_string(status)};
    std::string body;
    char buffer[8192];
    for (;;) {
        DWORD read = 0;
        if (!WinHttpReadData(request.get(), buffer, sizeof buffer, &read)) {
            return failure("the answer broke off");
        }
        if (read == 0) return {std::move(body), {}};
        if (body.size() + read > maxBytes) return {std::nullopt, "the file is too large"};
        body.append(buffer, read);
    }
}

}  // namespace brisquel::platform::win32
