#pragma once

#include <QByteArray>
#include <QTcpServer>
#include <QUrl>

namespace brisquel::test {

// A tiny HTTP server on 127.0.0.1 (a free port) that answers every request with one fixed
// response, or never answers at all. Runs on the thread that made it.
class LoopbackHttpServer : public QTcpServer {
  public:
    enum class Mode { Answer, AnswerWithoutLength, Silent };

    explicit LoopbackHttpServer(QByteArray body, int status = 200, Mode mode = Mode::Answer);

    QUrl url(const QString& path = QStringLiteral("/tickertext/ticker.txt")) const;
    // How many connections it has taken.
    int connections() const { return connections_; }

  private:
    void answer(QTcpSocket* socket);

    QByteArray body_;
    int status_;
    Mode mode_;
    int connections_ = 0;
};

// An address on 127.0.0.1 where nothing listens.
QUrl refusedUrl();

}  // namespace brisquel::test
