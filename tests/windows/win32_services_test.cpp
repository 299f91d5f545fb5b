// The Win32 backend's timers, message pump and download, on this process's own thread and a
// server on the loopback address.
#include <gtest/gtest.h>

#include <winsock2.h>
#include <ws2tcpip.h>

#include <windows.h>

#include <string>
#include <thread>

#include "platform/win32/news_download.h"
#include "platform/win32/win32_event_pump.h"
#include "platform/win32/win32_timer_host.h"
#include "tests/windows/test_window.h"

using namespace brisquel::platform::win32;
using brisquel::testing::waitFor;

TEST(Win32Timers, FireWhileThePumpRunsAndMayReArmOrKillThemselves) {
    Win32TimerHost timers;
    int ticks = 0;
    int rearmed = 0;
    timers.setTimer(1, 10, [&] { ++ticks; });
    ASSERT_TRUE(waitFor([&] { return ticks >= 3; }));
    timers.killTimer(1);
    const int stopped = ticks;
    // A timer that kills itself fires once; one that arms another hands over to it.
    timers.setTimer(2, 5, [&] {
        timers.killTimer(2);
        timers.setTimer(3, 10, [&] {
            ++rearmed;
            if (rearmed == 2) timers.killTimer(3);
        });
    });
    ASSERT_TRUE(waitFor([&] { return rearmed == 2; }));
    Win32EventPump pump;
    pump.drain();
    EXPECT_EQ(ticks, stopped);
    EXPECT_EQ(rearmed, 2);
}

namespace {

// Answers each connection on 127.0.0.1 with one fixed HTTP response, until closed.
class LoopbackServer {
  public:
    explicit LoopbackServer(std::string response) : response_(std::move(response)) {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
        listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        int size = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        listen(listener_, 4);
        thread_ = std::thread([this] { serve(); });
    }
    ~LoopbackServer() {
        closesocket(listener_);
        thread_.join();
        WSACleanup();
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    void serve() {
        for (;;) {
            const SOCKET client = accept(listener_, nullptr, nullptr);
            if (client == INVALID_SOCKET) return;
            std::string request;
            char buffer[1024];
            while (request.find("\r\n\r\n") == std::string::npos) {
                const int n = recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                request.append(buffer, n);
            }
            send(client, response_.data(), static_cast<int>(response_.size()), 0);
            shutdown(client, SD_SEND);
            closesocket(client);
        }
    }

    std::string response_;
    SOCKET listener_;
    int port_ = 0;
    std::thread thread_;
};

std::string answer(const std::string& status, const std::string& body) {
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

}  // namespace

TEST(Win32Download, FetchesFromLoopbackAndRefusesWhatItMustNot) {
    const std::string news = "1|Brisquel news|https://brisquel.example/\n";
    {
        LoopbackServer server(answer("200 OK", news));
        const DownloadResult ok = downloadBytes(server.url("/ticker.txt"), 1024);
        EXPECT_EQ(ok.bytes, news) << ok.error;
        EXPECT_TRUE(ok.error.empty());
        const DownloadResult large = downloadBytes(server.url("/ticker.txt"), news.size() - 1);
        EXPECT_FALSE(large.bytes);
        EXPECT_FALSE(large.error.empty());
    }
    {
        LoopbackServer server(answer("404 Not Found", "gone"));
        const DownloadResult missing = downloadBytes(server.url("/ticker.txt"), 1024);
        EXPECT_FALSE(missing.bytes);
        EXPECT_NE(missing.error.find("404"), std::string::npos) << missing.error;
    }
    // Refused before any connection is tried.
    for (const char* refused :
         {"http://127.1/ticker.txt", "ftp://127.0.0.1/x", "", "not an address"}) {
        const DownloadResult r = downloadBytes(refused, 1024);
        EXPECT_FALSE(r.bytes) << refused;
        EXPECT_FALSE(r.error.empty()) << refused;
    }
}
