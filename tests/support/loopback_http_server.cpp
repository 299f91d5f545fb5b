/*
 * Serves one fixed HTTP reply per connection and can name a port that refuses them. The
 * constructor starts listening and gathers each socket's bytes until the blank line that ends the
 * request headers; answer then writes the reply and closes. It all runs from signals, so the
 * thread's event loop has to be running.
 */
#include "tests/support/loopback_http_server.h"

#include <QTcpSocket>

namespace brisquel::test {

LoopbackHttpServer::LoopbackHttpServer(QByteArray body, int status, Mode mode)
    : body_(std::move(body)), status_(status), mode_(mode) {
    listen(QHostAddress(QHostAddress::LocalHost), 0);
    connect(this, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = nextPendingConnection()) {
            ++connections_;
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                if (socket->property("request").toByteArray().contains("\r\n\r\n")) return;
                // Headers may arrive in several pieces, so the bytes so far are kept on the socket
                // itself.
                const QByteArray request =
                    socket->property("request").toByteArray() + socket->readAll();
                socket->setProperty("request", request);
                if (request.contains("\r\n\r\n") && mode_ != Mode::Silent) answer(socket);
            });
        }
    });
}

QUrl LoopbackHttpServer::url(const QString& path) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path));
}

void LoopbackHttpServer::answer(QTcpSocket* socket) {
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status_) + " Status\r\n";
    head += "Content-Type: text/plain\r\nConnection: close\r\n";
    // Without a length, the closing connection marks the end of the body.
    if (mode_ == Mode::Answer)
        head += "Content-Length: " + QByteArray::number(body_.size()) + "\r\n";
    head += "\r\n";
    socket->write(head);
    socket->write(body_);
    socket->disconnectFromHost();
}

QUrl refusedUrl() {
    QTcpServer probe;
    probe.listen(QHostAddress(QHostAddress::LocalHost), 0);
    // The port has to be read before close, after which serverPort returns 0.
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1/tickertext/ticker.txt").arg(port));
}

}  // namespace brisquel::test
