#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>
#include <QWebSocket>
#include <memory>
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

// A page's connection: the frames it received and whether the server closed it.
struct Page {
    QWebSocket socket;
    std::vector<QByteArray> frames;
    bool closed = false;

    explicit Page(quint16 port) {
        QObject::connect(&socket, &QWebSocket::binaryMessageReceived,
                         [this](const QByteArray& m) { frames.push_back(m); });
        QObject::connect(&socket, &QWebSocket::disconnected, [this] { closed = true; });
        socket.open(QUrl(QString("ws://127.0.0.1:%1/game").arg(port)));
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

    // The status code of a GET of `path`, 0 when no answer came.
    int get(const QString& path) {
        QNetworkAccessManager manager;
        std::unique_ptr<QNetworkReply> reply(manager.get(
            QNetworkRequest(QUrl(QString("http://127.0.0.1:%1%2").arg(port_).arg(path)))));
        if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 5000)) return 0;
        return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    }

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

}  // namespace
}  // namespace brisquel::practice
