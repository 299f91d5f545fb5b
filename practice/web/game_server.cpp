#include "practice/web/game_server.h"

#include <QCoreApplication>
#include <QTcpSocket>
#include <algorithm>
#include <cstdio>

#include "practice/web/frame_update.h"

namespace brisquel::practice {

namespace {

// After the last game asked for, the end box stays up this long before the program ends.
constexpr int kQuitDelayMs = 3000;
constexpr int kStepMs = 15;
// The most pages open at once, and the frame bytes a page may leave untaken before it is closed
// (a page on this machine takes each frame as it comes; a whole new screen is far smaller).
constexpr std::size_t kMaxPages = 16;
constexpr qint64 kMaxUnsentBytes = qint64{2} << 20;
constexpr int kHandshakeTimeoutMs = 5000;

QByteArray toBytes(const std::vector<std::uint8_t>& message) {
    return QByteArray(reinterpret_cast<const char*>(message.data()),
                      static_cast<qsizetype>(message.size()));
}

// Flushed at once, so that a program reading the output through a pipe gets each line without
// delay.
void printLine(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

}  // namespace

GameServer::GameServer(const Options& options, QObject* parent)
    : QObject(parent),
      game_(options, 0),
      handshakes_("brisquel-practice", QWebSocketServer::NonSecureMode),
      gate_([this](QTcpSocket* connection) { handshakes_.handleConnection(connection); }) {
    clock_.start();
    handshakes_.setHandshakeTimeout(kHandshakeTimeoutMs);
    connect(&handshakes_, &QWebSocketServer::newConnection, this, [this] { acceptSockets(); });
    // Gives the first step() something to compare with, and gives a page that connects before any
    // change a complete picture.
    shown_ = game_.view();
    game_.render(picture_);
    connect(&timer_, &QTimer::timeout, this, [this] { step(); });
}

GameServer::~GameServer() {
    // The sockets are destroyed along with the other members; without this, a disconnected signal
    // sent then could call drop() on a half-destroyed server.
    for (auto& socket : sockets_) socket->disconnect(this);
}

quint16 GameServer::listen(quint16 port) {
    const quint16 bound = gate_.listen(port);
    if (bound == 0) return 0;
    // Prints the port really bound, which differs from the requested one when that was 0.
    printLine("{\"event\":\"serving\",\"url\":\"http://127.0.0.1:" + std::to_string(bound) +
              "/\"}");
    timer_.start(kStepMs);
    step();
    return bound;
}

void GameServer::step() {
    game_.tick(now());
    const char* after = nullptr;
    for (const GameEvent& e : game_.takeEvents()) {
        printLine(toJson(e));
        // A new screen outranks a turned card, whichever event comes first in the batch.
        if (e.kind == EventKind::Screen) after = "screen";
        if (e.kind == EventKind::Turn && after == nullptr) after = "turn";
    }
    // The flag keeps later steps from starting the quit timer again; stepping itself goes on
    // during the delay.
    if (game_.finished() && !quitting_) {
        quitting_ = true;
        QTimer::singleShot(kQuitDelayMs, qApp, &QCoreApplication::quit);
    }
    // Comparing views saves rendering a picture on every tick in which nothing happened.
    if (game_.view() == shown_) return;
    shown_ = game_.view();
    platform::Bitmap next;
    game_.render(next);
    const auto changed = changedRect(picture_, next);
    picture_ = std::move(next);
    // A view can differ without changing a pixel. Then no frame number is used up.
    if (!changed) return;
    ++frameNumber_;
    // An earlier frame still waiting for its acknowledgement is kept, so the delay is measured
    // from the first change.
    if (after != nullptr && !pendingFrame_) {
        pendingFrame_ = PendingFrame{frameNumber_, clock_.nsecsElapsed(), after};
    }
    const std::vector<std::uint8_t> update = encodeFrameUpdate(frameNumber_, picture_, *changed);
    const QByteArray bytes = toBytes(update);
    std::vector<QWebSocket*> behind;
    for (auto& socket : sockets_) {
        if (socket->bytesToWrite() > kMaxUnsentBytes) {
            // A page that misses one update can't apply the next ones correctly, so it is closed
            // instead of skipped. Closing waits until the loop is done, because abort() can lead
            // to drop(), which erases from sockets_.
            behind.push_back(socket.get());
        } else {
            socket->sendBinaryMessage(bytes);
        }
    }
    for (QWebSocket* socket : behind) socket->abort();
}

void GameServer::acceptSockets() {
    while (handshakes_.hasPendingConnections()) {
        std::unique_ptr<QWebSocket> socket(handshakes_.nextPendingConnection());
        if (!socket) continue;
        QWebSocket* s = socket.get();
        if (sockets_.size() >= kMaxPages) {
            s->close(QWebSocketProtocol::CloseCodePolicyViolated, "too many pages");
            connect(s, &QWebSocket::disconnected, s, &QObject::deleteLater);
            // Ownership is given up so that the closing exchange can finish; the socket deletes
            // itself once disconnected. With 16 pages open, the 17th ends here.
            socket.release();
            continue;
        }
        // Larger messages close the socket before they are read whole.
        s->setMaxAllowedIncomingFrameSize(kMaxPageMessageBytes);
        s->setMaxAllowedIncomingMessageSize(kMaxPageMessageBytes);
        connect(s, &QWebSocket::textMessageReceived, this,
                [this, s](const QString& text) { receive(s, text); });
        connect(s, &QWebSocket::binaryMessageReceived, this, [s](const QByteArray&) {
            s->close(QWebSocketProtocol::CloseCodeDatatypeNotSupported, "text messages only");
        });
        connect(s, &QWebSocket::disconnected, this, [this, s] { drop(s); });
        // A new page starts from the whole current picture.
        const std::vector<std::uint8_t> whole =
            encodeFrameUpdate(frameNumber_, picture_, {0, 0, picture_.width(), picture_.height()});
        s->sendBinaryMessage(toBytes(whole));
        sockets_.push_back(std::move(socket));
    }
}

void GameServer::drop(QWebSocket* socket) {
    const auto it = std::find_if(sockets_.begin(), sockets_.end(),
                                 [socket](const auto& s) { return s.get() == socket; });
    if (it == sockets_.end()) return;
    // Runs inside the socket's own signal, so the socket must not be deleted on the spot.
    // Releasing it first keeps erase() from doing just that.
    it->release()->deleteLater();
    sockets_.erase(it);
}

void GameServer::stepSoon() {
    if (stepQueued_) return;
    stepQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before stepping, so that a request arriving during the step queues another
            // one.
            stepQueued_ = false;
            step();
        },
        Qt::QueuedConnection);
}

void GameServer::receive(QWebSocket* socket, const QString& text) {
    // Kept in a named variable because the string_view passed to the parser points into its
    // buffer.
    const QByteArray utf8 = text.toUtf8();
    const std::optional<PageMessage> message =
        parsePageMessage(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    if (!message) {
        socket->close(QWebSocketProtocol::CloseCodeProtocolError, "malformed message");
        return;
    }
    apply(*message);
}

void GameServer::apply(const PageMessage& message) {
    switch (message.kind) {
        case PageMessageKind::Down:
            game_.setPointer(message.at);
            game_.click(message.at, now());
            break;
        case PageMessageKind::Up:
            break;
        // The pointer's place only changes the hover looks. They are drawn once the messages
        // that came together are all read, so a flood of moves costs one picture, not one each.
        case PageMessageKind::Move:
            game_.setPointer(message.at);
            stepSoon();
            return;
        case PageMessageKind::Leave:
            game_.setPointer(std::nullopt);
            stepSoon();
            return;
        case PageMessageKind::Zoom:
            if (zoomPercent_ != message.number) {
                zoomPercent_ = message.number;
                printLine("{\"event\":\"page-zoom\",\"tick\":" + std::to_string(now()) +
                          ",\"percent\":" + std::to_string(message.number) + "}");
            }
            return;
        // Where the page's view stands on the screen: a bar the browser shows above the page
        // moves it, and with it the game.
        case PageMessageKind::Place:
            if (pagePlace_ != message.at) {
                pagePlace_ = message.at;
                printLine("{\"event\":\"page-place\",\"tick\":" + std::to_string(now()) +
                          ",\"x\":" + std::to_string(message.at.x) +
                          ",\"y\":" + std::to_string(message.at.y) + "}");
            }
            return;
        case PageMessageKind::Ack:
            if (pendingFrame_ && message.number >= pendingFrame_->frame &&
                message.number <= frameNumber_) {
                const qint64 us = (clock_.nsecsElapsed() - pendingFrame_->changedNs) / 1000;
                printLine("{\"event\":\"frame-shown\",\"frame\":" +
                          std::to_string(pendingFrame_->frame) + ",\"after\":\"" +
                          pendingFrame_->after + "\",\"latency-us\":" + std::to_string(us) + "}");
                pendingFrame_.reset();
            }
            return;
    }
    step();
}

}  // namespace brisquel::practice
