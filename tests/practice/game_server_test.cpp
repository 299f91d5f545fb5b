#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QWebSocket>
#include <algorithm>
#include <cerrno>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "practice/layout.h"
#include "practice/web/frame_update.h"
#include "practice/web/game_server.h"

namespace brisquel::practice {
namespace {

// A page's press in the middle of the title screen's PLAY button.
QString pressOnPlay() {
    const Point origin = originOf(Scene::Title);
    return QString("down %1 %2")
        .arg(origin.x + (kPlayButton.left + kPlayButton.right) / 2)
        .arg(origin.y + (kPlayButton.top + kPlayButton.bottom) / 2);
}

QString ownOrigin(quint16 port) {
    return QString("http://127.0.0.1:%1").arg(port);
}

// The test program's resident memory in MiB.
long residentMiB() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == "VmRSS:") {
            long kib = 0;
            status >> kib;
            return kib / 1024;
        }
    }
    return 0;
}

// A page that sends its socket's handshake and never reads again. The system keeps little for
// it, so what it does not take piles up in the server.
class StalledPage {
  public:
    StalledPage(quint16 port, const QByteArray& handshake)
        : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        const int small = 4096;
        setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ =
            ::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
            ::send(fd_, handshake.constData(), static_cast<std::size_t>(handshake.size()),
                   MSG_NOSIGNAL) == handshake.size();
    }
    ~StalledPage() { ::close(fd_); }
    StalledPage(const StalledPage&) = delete;
    StalledPage& operator=(const StalledPage&) = delete;

    bool connected() const { return connected_; }
    // Takes what has come so far; whether the server then closed or reset the connection.
    bool ended() const {
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n > 0) continue;
            return n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        }
    }

  private:
    int fd_;
    bool connected_ = false;
};

// A page's connection: the frames it received and whether the server closed it.
struct Page {
    QWebSocket socket;
    std::vector<QByteArray> frames;
    bool closed = false;

    explicit Page(quint16 port, const QString& origin = {})
        : socket(origin.isNull() ? ownOrigin(port) : origin) {
        QObject::connect(&socket, &QWebSocket::binaryMessageReceived,
                         [this](const QByteArray& m) { frames.push_back(m); });
        QObject::connect(&socket, &QWebSocket::disconnected, [this] { closed = true; });
        socket.open(QUrl(QString("ws://127.0.0.1:%1/game").arg(port)));
    }

    // Waits, handling events as they come, until `count` frames are in; false after 5 s.
    bool waitForFrames(std::size_t count) {
        QEventLoop loop;
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
        const auto check =
            QObject::connect(&socket, &QWebSocket::binaryMessageReceived, &loop, [&] {
                if (frames.size() >= count) loop.quit();
            });
        limit.start(5000);
        if (frames.size() < count) loop.exec();
        QObject::disconnect(check);
        return frames.size() >= count;
    }
};

class GameServerTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "game_server_test";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance() == nullptr) app_ = new QCoreApplication(argc, argv);
    }

    void SetUp() override {
        Options options;
        options.pairs = 2;
        server_ = std::make_unique<GameServer>(options);
        port_ = server_->listen(0);
        ASSERT_NE(port_, 0);
    }

    // The status code of a GET of `path`, 0 when no answer came within `waitMs`.
    int get(const QString& path, int waitMs = 5000) {
        QNetworkAccessManager manager;
        std::unique_ptr<QNetworkReply> reply(manager.get(
            QNetworkRequest(QUrl(QString("http://127.0.0.1:%1%2").arg(port_).arg(path)))));
        if (!QTest::qWaitFor([&] { return reply->isFinished(); }, waitMs)) return 0;
        return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    }

    // Sends `bytes` on a new connection and returns what came back.
    QByteArray exchange(const QByteArray& bytes) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port_);
        if (!socket.waitForConnected(5000)) return {};
        socket.write(bytes);
        QByteArray received;
        QObject::connect(&socket, &QIODevice::readyRead, [&] { received += socket.readAll(); });
        // An answer ends with the connection, a socket's acceptance with its head.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return socket.state() == QAbstractSocket::UnconnectedState ||
                       (received.startsWith("HTTP/1.1 101") && received.contains("\r\n\r\n"));
            },
            5000));
        return received + socket.readAll();
    }

    QByteArray ownHost() const { return "Host: 127.0.0.1:" + QByteArray::number(port_) + "\r\n"; }

    static QCoreApplication* app_;
    std::unique_ptr<GameServer> server_;
    quint16 port_ = 0;
};

QCoreApplication* GameServerTest::app_ = nullptr;

TEST_F(GameServerTest, ServesThePageAndItsScriptAndNothingElse) {
    EXPECT_EQ(get("/"), 200);
    EXPECT_EQ(get("/game.js"), 200);
    for (const char* path : {"/index.html", "/game", "/page/game.js", "/../CMakeLists.txt",
                             "/etc/passwd", "/game.js/x"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(get(path), 404);
    }
}

TEST_F(GameServerTest, EveryPageSeesTheSameGame) {
    Page first(port_);
    Page second(port_);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !first.frames.empty() && !second.frames.empty(); }, 5000));
    // Each starts from the whole picture, the same for both.
    EXPECT_EQ(first.frames.front(), second.frames.front());
    ASSERT_GT(first.frames.front().size(), static_cast<qsizetype>(kFrameHeaderBytes));

    // A press on the title's button in one page changes the screen in both.
    first.socket.sendTextMessage(pressOnPlay());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return first.frames.size() > 1 && second.frames.size() > 1; }, 5000));
    EXPECT_EQ(first.frames.back(), second.frames.back());
}

TEST_F(GameServerTest, BadMessagesCloseOnlyTheirOwnPage) {
    Page good(port_);
    Page malformed(port_);
    Page oversized(port_);
    Page binary(port_);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !good.frames.empty() && !malformed.frames.empty() && !oversized.frames.empty() &&
                   !binary.frames.empty();
        },
        5000));
    malformed.socket.sendTextMessage("down 9999 1");
    oversized.socket.sendTextMessage(QString(static_cast<int>(kMaxPageMessageBytes) + 1, 'x'));
    binary.socket.sendBinaryMessage(QByteArray("down 1 1"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return malformed.closed && oversized.closed && binary.closed; }, 5000));
    EXPECT_FALSE(good.closed);

    // The game goes on for the page that behaved.
    const std::size_t before = good.frames.size();
    good.socket.sendTextMessage(pressOnPlay());
    EXPECT_TRUE(QTest::qWaitFor([&] { return good.frames.size() > before; }, 5000));
    EXPECT_FALSE(good.closed);
}

TEST_F(GameServerTest, OtherPagesAndOtherMethodsAreRefused) {
    const QByteArray handshake =
        "GET /game HTTP/1.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
        "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n";
    const QByteArray port = QByteArray::number(port_);
    struct Exchange {
        const char* name;
        QByteArray request;
        QByteArray statusLine;
    };
    const Exchange cases[] = {
        {"foreign origin", handshake + ownHost() + "Origin: http://evil.example\r\n\r\n",
         "HTTP/1.1 403 Forbidden"},
        {"foreign host (DNS rebinding)",
         handshake + "Host: evil.example:" + port + "\r\nOrigin: http://evil.example:" + port +
             "\r\n\r\n",
         "HTTP/1.1 403 Forbidden"},
        {"foreign host for the page", "GET / HTTP/1.1\r\nHost: evil.example:" + port + "\r\n\r\n",
         "HTTP/1.1 403 Forbidden"},
        {"post with a huge body",
         "POST / HTTP/1.1\r\n" + ownHost() + "Content-Length: 1073741824\r\n\r\n",
         "HTTP/1.1 405 Method Not Allowed"},
        {"long request line", "GET /" + QByteArray(1 << 20, 'a'), "HTTP/1.1 431"},
        {"own page", "GET / HTTP/1.1\r\n" + ownHost() + "\r\n", "HTTP/1.1 200 OK"},
        {"own socket", handshake + ownHost() + "Origin: " + ownOrigin(port_).toUtf8() + "\r\n\r\n",
         "HTTP/1.1 101"},
    };
    for (const Exchange& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray answer = exchange(c.request);
        EXPECT_TRUE(answer.startsWith(c.statusLine)) << answer.left(80).toStdString();
    }

    // A foreign page's socket never opens, so it can neither see the game nor press in it.
    Page foreign(port_, "http://evil.example");
    EXPECT_TRUE(QTest::qWaitFor([&] { return foreign.closed; }, 5000));
    EXPECT_TRUE(foreign.frames.empty());

    // HEAD answers as GET does, without the body.
    const QByteArray head = exchange("HEAD /game.js HTTP/1.1\r\n" + ownHost() + "\r\n");
    EXPECT_TRUE(head.startsWith("HTTP/1.1 200 OK"));
    EXPECT_TRUE(head.endsWith("\r\n\r\n"));
    EXPECT_FALSE(head.contains("Content-Length: 0\r\n"));
}

TEST_F(GameServerTest, ClosesAConnectionThatSendsNothing) {
    QTcpSocket idle;
    idle.connectToHost(QHostAddress::LocalHost, port_);
    ASSERT_TRUE(idle.waitForConnected(5000));
    idle.write("GET / HTTP/1.1\r\n");
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return idle.state() == QAbstractSocket::UnconnectedState; }, 15000));
}

TEST_F(GameServerTest, ConnectionsThatEndFreeTheirPlaces) {
    // More pages and requests one after the other than the server holds at once.
    for (int i = 0; i < 80; ++i) {
        SCOPED_TRACE(i);
        auto page = std::make_unique<Page>(port_);
        ASSERT_TRUE(page->waitForFrames(1));
        page->socket.close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return page->closed; }, 5000));
        ASSERT_TRUE(exchange("GET /game.js HTTP/1.1\r\n" + ownHost() + "\r\n")
                        .startsWith("HTTP/1.1 200 OK"));
    }
}

TEST_F(GameServerTest, AFloodOfMovesCostsOnePicture) {
    Page page(port_);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page.frames.empty(); }, 5000));
    const Point origin = originOf(Scene::Title);
    const QString over = QString("move %1 %2")
                             .arg(origin.x + (kPlayButton.left + kPlayButton.right) / 2)
                             .arg(origin.y + (kPlayButton.top + kPlayButton.bottom) / 2);
    // The moves arrive together: the pointer ends over the button, drawn once.
    for (int i = 0; i < 2001; ++i) page.socket.sendTextMessage(i % 2 == 0 ? over : "move 0 0");
    page.socket.flush();
    EXPECT_TRUE(QTest::qWaitFor([&] { return page.frames.size() > 1; }, 5000));
    EXPECT_EQ(get("/", 1000), 200);
    EXPECT_LT(page.frames.size(), 100u);
}

TEST_F(GameServerTest, PagesThatDoNotTakeTheirFramesAreLetGo) {
    // Pages whose sockets are never read: each holds its frames on the server until it is closed.
    const QByteArray handshake =
        "GET /game HTTP/1.1\r\n" + ownHost() + "Origin: " + ownOrigin(port_).toUtf8() +
        "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
        "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
    std::vector<std::unique_ptr<StalledPage>> stalled;
    for (int i = 0; i < 15; ++i) {
        stalled.push_back(std::make_unique<StalledPage>(port_, handshake));
        ASSERT_TRUE(stalled.back()->connected());
    }
    Page good(port_);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !good.frames.empty(); }, 5000));
    const long before = residentMiB();

    // The pointer in and out of the PLAY button: every move is a new frame for every page.
    const Point origin = originOf(Scene::Title);
    const QString over = QString("move %1 %2")
                             .arg(origin.x + (kPlayButton.left + kPlayButton.right) / 2)
                             .arg(origin.y + (kPlayButton.top + kPlayButton.bottom) / 2);
    // The page that reads takes every frame as it comes.
    std::size_t expected = good.frames.size();
    for (int i = 0; i < 3000; ++i) {
        good.socket.sendTextMessage(expected % 2 == 1 ? over : QString("move 0 0"));
        ++expected;
        ASSERT_TRUE(good.waitForFrames(expected));
    }
    EXPECT_LT(residentMiB() - before, 100);

    // The server still answers at once, and the page that reads is still served.
    EXPECT_EQ(get("/", 1000), 200);
    EXPECT_FALSE(good.closed);

    // The server let the stalled pages go.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return std::all_of(stalled.begin(), stalled.end(),
                               [](const auto& page) { return page->ended(); });
        },
        5000));
}

}  // namespace
}  // namespace brisquel::practice
