#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace brisquel::platform {

// A connection to sway's IPC socket: framed requests ("i3-ipc", payload length, message type)
// answered by one framed reply each. Use it from one thread.
class SwayIpc {
  public:
    enum Message : std::uint32_t { kRunCommand = 0, kGetTree = 4 };

    // Null when the socket cannot be reached.
    static std::unique_ptr<SwayIpc> connect(const std::string& socketPath);
    ~SwayIpc();
    SwayIpc(const SwayIpc&) = delete;
    SwayIpc& operator=(const SwayIpc&) = delete;

    // The reply's payload, or nothing when the connection failed.
    std::optional<std::string> request(Message type, const std::string& payload = {});

  private:
    explicit SwayIpc(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace brisquel::platform
