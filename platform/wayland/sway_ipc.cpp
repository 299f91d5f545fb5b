/*
 * Opens a stream socket to sway and exchanges one request for one reply at a time over it. A
 * request goes out as a fixed header and its payload; the reply's header is read and checked
 * first, since it tells how many payload bytes follow. The two helpers hide partial transfers, and
 * a failure in either ends the request with nothing.
 */
#include "platform/wayland/sway_ipc.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace brisquel::platform {

namespace {

constexpr char kMagic[] = {'i', '3', '-', 'i', 'p', 'c'};
constexpr std::size_t kHeaderSize = sizeof kMagic + 8;
// A reply larger than this is taken for a broken connection.
constexpr std::uint32_t kMaxReply = 64u << 20;

// Loops because send may take only part of the data. MSG_NOSIGNAL turns a closed peer into an
// error return where SIGPIPE would end the process.
bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool readAll(int fd, char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::recv(fd, data, size, 0);
        if (n < 0 && errno == EINTR) continue;
        // Zero means that the peer closed the stream before the full size arrived.
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::unique_ptr<SwayIpc> SwayIpc::connect(const std::string& socketPath) {
    sockaddr_un address{};
    // The strict bound leaves room for the terminating zero, which the zeroed address supplies.
    if (socketPath.empty() || socketPath.size() >= sizeof address.sun_path) return nullptr;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return nullptr;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, socketPath.data(), socketPath.size());
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<SwayIpc>(new SwayIpc(fd));
}

SwayIpc::~SwayIpc() {
    ::close(fd_);
}

std::optional<std::string> SwayIpc::request(Message type, const std::string& payload) {
    char header[kHeaderSize];
    std::memcpy(header, kMagic, sizeof kMagic);
    const auto length = static_cast<std::uint32_t>(payload.size());
    const auto kind = static_cast<std::uint32_t>(type);
    // Both numbers go in native byte order, copied bytewise because offset 6 is unaligned. A
    // kGetTree request without payload is 14 bytes: magic, length 0, type 4.
    std::memcpy(header + sizeof kMagic, &length, 4);
    std::memcpy(header + sizeof kMagic + 4, &kind, 4);
    if (!writeAll(fd_, header, sizeof header) || !writeAll(fd_, payload.data(), payload.size()))
        return std::nullopt;

    if (!readAll(fd_, header, sizeof header)) return std::nullopt;
    if (std::memcmp(header, kMagic, sizeof kMagic) != 0) return std::nullopt;
    std::uint32_t replyLength = 0;
    std::uint32_t replyType = 0;
    std::memcpy(&replyLength, header + sizeof kMagic, 4);
    std::memcpy(&replyType, header + sizeof kMagic + 4, 4);
    // Checked before the string is allocated, so a wrong length cannot demand gigabytes.
    if (replyLength > kMaxReply || replyType != kind) return std::nullopt;
    std::string reply(replyLength, '\0');
    if (!readAll(fd_, reply.data(), reply.size())) return std::nullopt;
    return reply;
}

}  // namespace brisquel::platform
