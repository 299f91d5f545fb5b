#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTimer>
#include <functional>
#include <vector>

#include "practice/web/request_head.h"

class QTcpSocket;

namespace brisquel::practice {

// The served game's door: accepts connections on 127.0.0.1, reads each request's head within
// limits of size and time, answers the page and its script itself (one request a connection)
// and hands a WebSocket handshake from the server's own page, still unread, to `onSocket`.
// Connections are capped below the process's descriptor limit; at the cap, or when accepting
// fails, new connections wait in the system's queue, looked at again four times a second,
// instead of being polled for.
class RequestGate : public QObject {
  public:
    using SocketHandler = std::function<void(QTcpSocket*)>;

    explicit RequestGate(SocketHandler onSocket, QObject* parent = nullptr);

    // Starts listening on 127.0.0.1 at `port` (0 picks a free one); the port, 0 when that fails.
    quint16 listen(quint16 port);

    // The most connections open at once, the pages' sockets among them.
    int connectionLimit() const { return limit_; }

  private:
    void acceptConnections();
    void read(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const RequestVerdict& verdict);
    // The connections still open, pages' sockets among them.
    int openConnections();
    void resumeWhenRoom();

    SocketHandler onSocket_;
    QTcpServer server_;
    QTimer retry_;  // while accepting is paused: resumes it once there is room
    QByteArray page_;
    QByteArray script_;
    std::vector<QPointer<QTcpSocket>> connections_;
    quint16 port_ = 0;
    int limit_ = 1;
};

}  // namespace brisquel::practice
