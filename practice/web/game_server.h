#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>
#include <memory>
#include <optional>
#include <vector>

#include "platform/bitmap.h"
#include "practice/practice_game.h"
#include "practice/web/page_message.h"
#include "practice/web/request_gate.h"

namespace brisquel::practice {

// Serves the practice game as a web page on 127.0.0.1: "/" is the page, "/game.js" its script,
// "/game" the WebSocket that carries frames to every open page and pointer events back. Every
// page sees the same game. The game's events are printed as JSON lines on standard output, as
// the window program prints them, together with the page's zoom and place reports, the delay from a
// new screen or a turned card to its frame being drawn in a page, and the address served. Only the
// server's own pages get in (see RequestGate); a page that does not take its frames is closed
// before they pile up.
class GameServer : public QObject {
  public:
    explicit GameServer(const Options& options, QObject* parent = nullptr);
    ~GameServer() override;

    // Starts serving on 127.0.0.1 at `port` (0 picks a free one); the port served, 0 when
    // that fails.
    quint16 listen(quint16 port);

  private:
    std::uint32_t now() const { return static_cast<std::uint32_t>(clock_.elapsed()); }
    // Moves time on, prints what happened and sends a frame when the picture changed.
    void step();
    // Steps once the events waiting now are handled; asked again before then, still once.
    void stepSoon();
    void acceptSockets();
    void receive(QWebSocket* socket, const QString& text);
    void apply(const PageMessage& message);
    void drop(QWebSocket* socket);

    PracticeGame game_;
    QWebSocketServer handshakes_;
    RequestGate gate_;
    QElapsedTimer clock_;
    QTimer timer_;
    GameView shown_;            // the view the last frame was drawn from
    platform::Bitmap picture_;  // the last frame sent
    std::uint32_t frameNumber_ = 0;
    std::vector<std::unique_ptr<QWebSocket>> sockets_;
    bool quitting_ = false;
    bool stepQueued_ = false;

    // The first frame that shows a new screen or a newly turned card, and when that happened,
    // until a page acknowledges drawing it.
    struct PendingFrame {
        std::uint32_t frame = 0;
        qint64 changedNs = 0;
        const char* after = "";  // "screen" or "turn"
    };
    std::optional<PendingFrame> pendingFrame_;
    std::optional<std::uint32_t> zoomPercent_;
    std::optional<platform::Point> pagePlace_;
};

}  // namespace brisquel::practice
