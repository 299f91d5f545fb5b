#include "practice/web/request_gate.h"

#include <sys/resource.h>

#include <QFile>
#include <QTcpSocket>
#include <algorithm>
#include <string_view>

namespace brisquel::practice {

namespace {

// The most connections at once, and the descriptors kept free of them for the rest of the
// program (the listening socket, the event loop's own, standard streams, files).
constexpr int kMaxConnections = 64;
constexpr rlim_t kReservedDescriptors = 32;
// A request's head must arrive whole within this time, and an answer must be taken within it.
constexpr int kRequestTimeoutMs = 5000;
constexpr int kRetryAcceptMs = 250;

QByteArray resource(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const char* reasonPhrase(int code) {
    switch (code) {
        case 200:
            return "OK";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 413:
            return "Content Too Large";
        case 431:
            return "Request Header Fields Too Large";
        default:
            return "Bad Request";
    }
}

QByteArray response(int code, const QByteArray& contentType, const QByteArray& body,
                    bool headOnly) {
    QByteArray out = "HTTP/1.1 " + QByteArray::number(code) + ' ' + reasonPhrase(code) + "\r\n";
    if (!contentType.isEmpty()) out += "Content-Type: " + contentType + "\r\n";
    if (code == 405) out += "Allow: GET, HEAD\r\n";
    out += "Content-Length: " + QByteArray::number(body.size()) +
           "\r\n"
           "Cache-Control: no-store\r\n"
           "X-Content-Type-Options: nosniff\r\n"
           "Connection: close\r\n\r\n";
    if (!headOnly) out += body;
    return out;
}

int descriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return kMaxConnections;
    }
    const rlim_t room =
        limit.rlim_cur > kReservedDescriptors + 1 ? limit.rlim_cur - kReservedDescriptors : 1;
    return static_cast<int>(std::min<rlim_t>(room, kMaxConnections));
}

}  // namespace

RequestGate::RequestGate(SocketHandler onSocket, QObject* parent)
    : QObject(parent),
      onSocket_(std::move(onSocket)),
      page_(resource(":/page/index.html")),
      script_(resource(":/page/game.js")) {
    retry_.setSingleShot(true);
    connect(&retry_, &QTimer::timeout, this, [this] { resumeWhenRoom(); });
    connect(&server_, &QTcpServer::newConnection, this, [this] { acceptConnections(); });
    // Out of descriptors: the waiting connection stays queued and is tried again later, where
    // retrying at once would only fail again.
    connect(&server_, &QTcpServer::acceptError, this, [this] {
        server_.pauseAccepting();
        retry_.start(kRetryAcceptMs);
    });
}

quint16 RequestGate::listen(quint16 port) {
    limit_ = descriptorLimit();
    if (!server_.listen(QHostAddress::LocalHost, port)) return 0;
    port_ = server_.serverPort();
    return port_;
}

void RequestGate::acceptConnections() {
    while (server_.hasPendingConnections()) {
        QTcpSocket* socket = server_.nextPendingConnection();
        if (socket == nullptr) continue;
        connections_.emplace_back(socket);
        connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
        // The socket's own buffer holds no more than the longest head.
        socket->setReadBufferSize(static_cast<qint64>(kMaxRequestHeadBytes));
        auto* deadline = new QTimer(socket);
        deadline->setObjectName("deadline");
        deadline->setSingleShot(true);
        connect(deadline, &QTimer::timeout, socket, [socket] { socket->abort(); });
        deadline->start(kRequestTimeoutMs);
        connect(socket, &QIODevice::readyRead, this, [this, socket] { read(socket); });
        if (socket->bytesAvailable() > 0) read(socket);
    }
    if (openConnections() >= limit_) {
        server_.pauseAccepting();
        retry_.start(kRetryAcceptMs);
    }
}

void RequestGate::read(QTcpSocket* socket) {
    const QByteArray received = socket->peek(static_cast<qint64>(kMaxRequestHeadBytes));
    const std::optional<RequestVerdict> verdict = judgeRequest(
        std::string_view(received.constData(), static_cast<std::size_t>(received.size())), port_);
    if (!verdict) return;
    disconnect(socket, &QIODevice::readyRead, this, nullptr);
    if (verdict->answer != Served::Socket) {
        answer(socket, *verdict);
        return;
    }
    // From here on the socket belongs to the WebSocket code, which reads the handshake itself.
    delete socket->findChild<QTimer*>("deadline", Qt::FindDirectChildrenOnly);
    disconnect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
    onSocket_(socket);
}

void RequestGate::answer(QTcpSocket* socket, const RequestVerdict& verdict) {
    const int code = statusCode(verdict.answer);
    if (verdict.answer == Served::Page) {
        socket->write(response(code, "text/html; charset=utf-8", page_, verdict.headOnly));
    } else if (verdict.answer == Served::Script) {
        socket->write(response(code, "text/javascript; charset=utf-8", script_, verdict.headOnly));
    } else {
        socket->write(response(code, {}, {}, verdict.headOnly));
    }
    // The rest of what the client sends is not read; the deadline ends a client that does not
    // take the answer.
    socket->findChild<QTimer*>("deadline", Qt::FindDirectChildrenOnly)->start(kRequestTimeoutMs);
    socket->disconnectFromHost();
}

int RequestGate::openConnections() {
    std::erase_if(connections_, [](const QPointer<QTcpSocket>& c) { return c.isNull(); });
    return static_cast<int>(connections_.size());
}

void RequestGate::resumeWhenRoom() {
    if (openConnections() < limit_) {
        server_.resumeAccepting();
    } else {
        retry_.start(kRetryAcceptMs);
    }
}

}  // namespace brisquel::practice
