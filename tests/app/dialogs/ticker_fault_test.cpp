// The news ticker against servers that misbehave: answers byte by byte, a body without end, and
// a file with NUL bytes and invalid UTF-8. The servers listen on 127.0.0.1 only and stop by
// themselves after a bounded time or amount.
#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "app/qt_timer_host.h"
#include "qt_test_support.h"
#include "ui/dialogs/status_bar_ticker.h"

namespace brisquel {
namespace {

using test::waitUntil;

const std::vector<std::string> kKeys = {"ALL", "POGO"};
constexpr platform::Rect kPlace{225, 383, 296, 397};

// Answers each request with a header without length, then `body` at `bytesPerBeat` bytes every
// `beatMs`, repeated without end when `endless`; it stops on its own after `limitBytes` or 20 s.
class FaultHttpServer : public QTcpServer {
  public:
    FaultHttpServer(QByteArray body, qint64 bytesPerBeat, int beatMs, bool endless,
                    qint64 limitBytes)
        : body_(std::move(body)), perBeat_(bytesPerBeat), endless_(endless), limit_(limitBytes) {
        listen(QHostAddress(QHostAddress::LocalHost), 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                socket->setParent(this);
                socket_ = socket;
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                    request_ += socket->readAll();
                    if (!answering_ && request_.contains("\r\n\r\n")) {
                        answering_ = true;
                        socket->write(
                            "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n"
                            "Connection: close\r\n\r\n");
                        beat_.start();
                    }
                });
            }
        });
        beat_.setInterval(beatMs);
        connect(&beat_, &QTimer::timeout, this, [this] { send(); });
        lifetime_.setSingleShot(true);
        connect(&lifetime_, &QTimer::timeout, this, [this] { finish(); });
        lifetime_.start(20'000);
    }

    QUrl url() const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1/tickertext/ticker.txt").arg(serverPort()));
    }
    qint64 sent() const { return sent_; }
    bool finished() const { return finished_; }

  private:
    void send() {
        if (!socket_ || socket_->state() != QAbstractSocket::ConnectedState) return finish();
        // Only as much as the peer takes in: a reader that stopped leaves the data unsent.
        if (socket_->bytesToWrite() > 4 * perBeat_ + 65536) return;
        for (qint64 n = 0; n < perBeat_; ++n) {
            if (at_ == body_.size()) {
                if (!endless_) return finish();
                at_ = 0;
            }
            socket_->putChar(body_[at_++]);
            if (++sent_ >= limit_) return finish();
        }
    }
    void finish() {
        beat_.stop();
        lifetime_.stop();
        if (socket_) socket_->disconnectFromHost();
        finished_ = true;
    }

    QByteArray body_;
    qint64 perBeat_;
    bool endless_;
    qint64 limit_;
    QPointer<QTcpSocket> socket_;
    QByteArray request_;
    bool answering_ = false;
    QTimer beat_;
    QTimer lifetime_;
    qint64 at_ = 0;
    qint64 sent_ = 0;
    bool finished_ = false;
};

// A main window the band goes over, its timers and queue Qt's own.
struct MainWindow {
    MainWindow() { window.resize(300, 400); }
    QWidget window;
    platform::SystemClock clock;
    QtTimerHost timers;
    QtEventPump pump;
};

QByteArray tickerFile(const QByteArray& text) {
    return "1/1/2000 1:00 AM\r\n1/1/2099 11:00 PM\r\n5\r\nPOGO\r\n" + text + "\r\n";
}

// The resident memory of this process in KiB.
qint64 residentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').front().toLongLong();
    }
    return 0;
}

TEST(TickerFaults, FileSentByteByByteStillShows) {
    const QByteArray file = tickerFile("Slow news");
    FaultHttpServer server(file, 1, 10, false, file.size());
    MainWindow main;
    StatusBarTicker ticker(main.clock, main.timers, main.pump);
    ticker.init(&main.window, kPlace, server.url().toString().toStdString(), kKeys, 0xFFFFFF,
                0x0000FF);
    ticker.start();
    ASSERT_TRUE(waitUntil([&] { return ticker.band() != nullptr; }, 15'000)) << ticker.lastError();
    EXPECT_EQ(ticker.band()->text(), "Slow news");
    EXPECT_EQ(server.sent(), file.size());
}

TEST(TickerFaults, EndlessTrickleNeverHoldsUpTheEnd) {
    FaultHttpServer server(tickerFile("never complete"), 1, 10, true, 1 << 20);
    MainWindow main;
    auto ticker = std::make_unique<StatusBarTicker>(main.clock, main.timers, main.pump);
    ticker->init(&main.window, kPlace, server.url().toString().toStdString(), kKeys, 0xFFFFFF,
                 0x0000FF);
    ticker->start();
    ASSERT_TRUE(waitUntil([&] { return server.sent() >= 50; }, 10'000));
    EXPECT_EQ(ticker->band(), nullptr);

    QElapsedTimer clock;
    clock.start();
    ticker.reset();
    EXPECT_LT(clock.elapsed(), 1'000);
}

TEST(TickerFaults, EndlessBodyIsRefusedWithBoundedMemory) {
    const qint64 before = residentKiB();
    // Far more than the ticker takes in; the server gives up after 256 MiB.
    FaultHttpServer server(QByteArray(64 * 1024, 'x'), 64 * 1024, 1, true, qint64{256} << 20);
    MainWindow main;
    StatusBarTicker ticker(main.clock, main.timers, main.pump);
    ticker.init(&main.window, kPlace, server.url().toString().toStdString(), kKeys, 0xFFFFFF,
                0x0000FF);
    ticker.start();
    ASSERT_TRUE(waitUntil([&] { return !ticker.lastError().empty(); }, 15'000));
    EXPECT_EQ(ticker.lastError(), "Failed to open ticker file");
    EXPECT_EQ(ticker.band(), nullptr);
    // The reader hung up: the server stops well short of its own limit.
    EXPECT_TRUE(waitUntil([&] { return server.finished(); }, 5'000));
    EXPECT_LT(server.sent(), qint64{64} << 20);
    EXPECT_LT(residentKiB() - before, 64 * 1024);
}

TEST(TickerFaults, NulBytesAndInvalidUtf8ShowWhatTheyCan) {
    const QByteArray text("Caf\xE9 \xFF\xFE news \xC3\x28 end");
    const QByteArray file = tickerFile(text) + QByteArray("\0hidden\r\n", 9) + tickerFile("after");
    FaultHttpServer server(file, file.size(), 10, false, file.size());
    MainWindow main;
    StatusBarTicker ticker(main.clock, main.timers, main.pump);
    ticker.init(&main.window, kPlace, server.url().toString().toStdString(), kKeys, 0xFFFFFF,
                0x0000FF);
    ticker.start();
    ASSERT_TRUE(waitUntil([&] { return ticker.band() != nullptr; }, 15'000)) << ticker.lastError();
    QPointer<TickerBand> band = ticker.band();
    // The bytes up to the NUL, as sent; the band draws them with replacement characters.
    EXPECT_EQ(band->text(), text.toStdString());
    const QPixmap drawn = band->grab();
    EXPECT_FALSE(drawn.isNull());
    EXPECT_TRUE(waitUntil([&] { return band && band->shownText() != band->text(); }, 5'000));
}

}  // namespace
}  // namespace brisquel
