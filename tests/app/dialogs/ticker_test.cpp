#include "ui/dialogs/status_bar_ticker.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "platform/clock.h"
#include "qt_test_support.h"
#include "settings/config.h"
#include "settings/program_path.h"
#include "tests/support/loopback_http_server.h"
#include "ui/links/site_addresses.h"

namespace brisquel {
namespace {

using test::LoopbackHttpServer;
using test::waitUntil;

const std::vector<std::string> kKeys = {"ALL", "KESTRALUNE", "PUZZLE", "POGO"};
constexpr int kBandId = 1010;

// A main window with the invisible placeholder where the band goes.
struct MainWindow {
    explicit MainWindow(QRect place = QRect(225, 383, 71, 14)) {
        window.resize(300, 400);
        control = new QWidget(&window);
        control->setObjectName(QString::number(kBandId));
        control->setGeometry(place);
        control->hide();
    }
    QWidget window;
    QWidget* control;
};

QByteArray tickerFile(const QByteArray& text, int seconds, const QByteArray& key = "POGO") {
    return "1/1/2000 1:00 AM\r\n1/1/2099 11:00 PM\r\n" + QByteArray::number(seconds) + "\r\n" +
           key + "\r\n" + text + "\r\n";
}

// The system clock until the test hands the band over to another one.
struct HandOverClock final : platform::Clock {
    std::uint32_t tickCount() override { return target->tickCount(); }
    std::int64_t calendarTime() override { return target->calendarTime(); }
    void sleep(std::uint32_t ms) override { target->sleep(ms); }

    platform::SystemClock system;
    platform::Clock* target = &system;
};

TEST(StatusBarTicker, ShowsScrollsAndRemovesTheBand) {
    LoopbackHttpServer server(tickerFile("News that is far too long for the band", 1) +
                              tickerFile("Second", 1, "ALL") + tickerFile("not ours", 5, "all"));
    MainWindow main;
    HandOverClock clock;
    StatusBarTicker ticker(clock);
    ticker.init(&main.window, kBandId, server.url(), kKeys, 0xFFFFFF, 0x0000FF);
    ticker.start();

    ASSERT_TRUE(waitUntil([&] { return ticker.band() != nullptr; }, 10'000)) << ticker.lastError();
    QPointer<TickerBand> band = ticker.band();
    const std::string text = "News that is far too long for the band ... Second";
    EXPECT_EQ(band->text(), text);
    EXPECT_EQ(band->geometry(), QRect(225, 383, 71, 14));
    EXPECT_FALSE(band->isHidden());
    EXPECT_EQ(ticker.lastError(), "");

    // From here the band's steps are driven by hand, on the virtual clock, with no events
    // processed, so its own timers cannot step in; a few steps of those may have run before the
    // band was seen. The long text moves one character a step.
    platform::VirtualClock virtualClock{0, 1'700'000'000};
    clock.target = &virtualClock;
    band->onScrollTimer();
    const std::string first = band->shownText();
    EXPECT_TRUE(text.ends_with(first)) << first;
    band->onScrollTimer();
    EXPECT_EQ(band->shownText(), first.substr(1));

    // Both items last one second: the band goes at the second selection at the latest.
    const auto select = [&] {
        band->onSelectTimer();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    select();
    if (!band.isNull()) select();
    EXPECT_TRUE(band.isNull());
}

TEST(StatusBarTicker, ReportsEachFailure) {
    struct Case {
        const char* name;
        QByteArray body;
        int status;
        LoopbackHttpServer::Mode mode;
        QRect place;
        int controlId;
        bool withParent;
        std::string error;
    };
    const QRect good(225, 383, 71, 14);
    const QByteArray due = tickerFile("due", 3);
    const QByteArray huge(StatusBarTicker::kMaxFileBytes + 1, 'x');
    const auto answer = LoopbackHttpServer::Mode::Answer;
    const auto unsized = LoopbackHttpServer::Mode::AnswerWithoutLength;
    const std::vector<Case> cases = {
        {"error status", due, 404, answer, good, kBandId, true, "Failed to download ticker file"},
        {"huge file", huge, 200, answer, good, kBandId, true, "Failed to open ticker file"},
        {"huge file of unknown length", huge, 200, unsized, good, kBandId, true,
         "Failed to open ticker file"},
        {"no item", "1/1/2000 1:00\n1/1/2099 1:00\n", 200, answer, good, kBandId, true,
         "Ticker file is empty"},
        {"binary file", QByteArray("\0\x01\x02", 3) + due, 200, answer, good, kBandId, true,
         "Ticker file is empty"},
        {"no such control", due, 200, answer, good, 4242, true,
         "Wrong resource ID or window handle"},
        {"no parent window", due, 200, answer, good, kBandId, false,
         "Wrong resource ID or window handle"},
        {"control without size", due, 200, answer, QRect(225, 383, 0, 14), kBandId, true,
         "Failed to get size of the status bar"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackHttpServer server(c.body, c.status, c.mode);
        MainWindow main(c.place);
        platform::SystemClock clock;
        StatusBarTicker ticker(clock);
        ticker.init(c.withParent ? &main.window : nullptr, c.controlId, server.url(), kKeys,
                    0xFFFFFF, 0x0000FF);
        ticker.start();
        EXPECT_TRUE(waitUntil([&] { return !ticker.lastError().empty(); }, 10'000));
        EXPECT_EQ(ticker.lastError(), c.error);
        EXPECT_EQ(ticker.band(), nullptr);
    }
}

TEST(StatusBarTicker, RefusedConnectionFailsQuietly) {
    MainWindow main;
    platform::SystemClock systemClock;
    StatusBarTicker ticker(systemClock);
    ticker.init(&main.window, kBandId, test::refusedUrl(), kKeys, 0xFFFFFF, 0x0000FF);
    ticker.start();
    EXPECT_TRUE(waitUntil([&] { return !ticker.lastError().empty(); }, 10'000));
    EXPECT_EQ(ticker.lastError(), "Failed to download ticker file");
}

TEST(StatusBarTicker, SilentServerNeverHoldsUpTheWindow) {
    LoopbackHttpServer server("", 200, LoopbackHttpServer::Mode::Silent);
    MainWindow main;
    platform::SystemClock systemClock;
    auto ticker = std::make_unique<StatusBarTicker>(systemClock);
    ticker->init(&main.window, kBandId, server.url(), kKeys, 0xFFFFFF, 0x0000FF);

    QElapsedTimer clock;
    clock.start();
    ticker->start();
    // The window's own events keep flowing while the download hangs.
    int ticks = 0;
    QTimer beat;
    QObject::connect(&beat, &QTimer::timeout, [&] { ++ticks; });
    beat.start(10);
    EXPECT_TRUE(waitUntil([&] { return ticks >= 20; }, 5'000));
    EXPECT_EQ(ticker->band(), nullptr);
    EXPECT_EQ(ticker->lastError(), "");

    ticker.reset();
    EXPECT_LT(clock.elapsed(), StatusBarTicker::kDownloadTimeoutMs / 3);
}

TEST(StatusBarTicker, AddressComesFromTheSettingsFileWhenSecureOrOnThisMachine) {
    const struct {
        const char* configured;
        bool taken;
    } cases[] = {
        {"", false},
        {"https://news.example.org/tickertext/ticker.txt", true},
        {"http://127.0.0.1:8080/news.txt", true},
        {"http://127.5.6.7/news.txt", true},
        {"http://[::1]:8080/news.txt", true},
        {"http://localhost:8080/news.txt", true},
        {"http://news.example.org/tickertext/ticker.txt", false},
        {"http://10.0.0.1/news.txt", false},
        {"http://127.0.0.1.example.org/news.txt", false},
        {"file:///etc/passwd", false},
        {"ftp://127.0.0.1/news.txt", false},
        {"https://", false},
        {"https://a b/news.txt", false},
    };
    QTemporaryDir folder;
    const ProgramPlace place(folder.path().toStdString());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.configured);
        CConfig(place).writeString("NEWS", "TickerUrl:", c.configured);
        const QUrl address = tickerAddress(place);
        EXPECT_EQ(address, c.taken ? QUrl(QString::fromLatin1(c.configured)) : defaultTickerUrl());
    }

    EXPECT_EQ(defaultTickerUrl().scheme(), QStringLiteral("https"));
    EXPECT_EQ(defaultTickerUrl().path(), QStringLiteral("/tickertext/ticker.txt"));
}

// A band driven step by step, on a clock that moves only when told.
class TickerBandSteps : public ::testing::Test {
  protected:
    std::unique_ptr<TickerBand> makeBand(const std::string& file, int width = 71) {
        std::vector<TickerItem> items;
        parseTickerFile(file, items);
        std::vector<TickerWindow> windows;
        for (const TickerItem& item : items) windows.push_back(windowOf(item));
        return std::make_unique<TickerBand>(&window, clock, QRect(0, 0, width, 14), items, windows,
                                            kKeys, Qt::white, Qt::red);
    }

    static bool gone(const QPointer<TickerBand>& band) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return band.isNull();
    }

    platform::VirtualClock clock{0, 1'700'000'000};
    QWidget window;
};

TEST_F(TickerBandSteps, ItemWithThreeSecondsLeavesAtTheFourthTick) {
    auto owned = makeBand("1/1/2000 1:00\n1/1/2099 1:00\n3\nALL\nthree\n");
    QPointer<TickerBand> band = owned.release();
    EXPECT_FALSE(band->isHidden());
    for (int tick = 1; tick <= 3; ++tick) {
        band->onSelectTimer();
        ASSERT_FALSE(gone(band)) << "tick " << tick;
        EXPECT_EQ(band->text(), "three");
    }
    band->onSelectTimer();
    EXPECT_TRUE(gone(band));
}

TEST_F(TickerBandSteps, NothingDueKeepsTheBandHiddenUntilItGoes) {
    auto owned = makeBand("1/1/2000 1:00\n1/1/2099 1:00\n0\nALL\nnever\n");
    QPointer<TickerBand> band = owned.release();
    EXPECT_TRUE(band->isHidden());
    band->onSelectTimer();
    EXPECT_TRUE(gone(band));
}

TEST_F(TickerBandSteps, ExpiredItemLeavesAtTheNextTick) {
    // Ends one minute after the clock's start.
    const std::time_t end = 1'700'000'060;
    std::tm local{};
    localtime_r(&end, &local);
    char endLine[40];
    std::strftime(endLine, sizeof endLine, "%m/%d/%Y %H:%M", &local);
    auto owned = makeBand("1/1/2000 1:00\n1/1/2099 1:00\n100\nALL\nstays\n1/1/2000 1:00\n" +
                          std::string(endLine) + "\n100\nALL\nends\n");
    QPointer<TickerBand> band = owned.release();
    EXPECT_EQ(band->text(), "stays ... ends");
    clock.advance(120'000);
    band->onSelectTimer();
    ASSERT_FALSE(gone(band));
    EXPECT_EQ(band->text(), "stays");
}

TEST_F(TickerBandSteps, NarrowBandScrollsBothItemsInTurn) {
    auto band = makeBand(
        "1/1/2000 1:00\n1/1/2099 1:00\n9\nALL\nfirst item text\n"
        "1/1/2000 1:00\n1/1/2099 1:00\n9\nALL\nsecond\n",
        30);
    const std::string text = "first item text ... second";
    ASSERT_EQ(band->text(), text);
    std::vector<std::string> shown;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        band->onScrollTimer();
        shown.push_back(band->shownText());
    }
    EXPECT_EQ(shown[0], text);
    EXPECT_EQ(shown[1], text.substr(1));
    EXPECT_EQ(shown[text.size() - 1], "d ... " + text);
    EXPECT_EQ(shown[text.size()], text);
}

TEST_F(TickerBandSteps, WideBandStandsStill) {
    auto band = makeBand("1/1/2000 1:00\n1/1/2099 1:00\n9\nALL\nhi\n", 300);
    band->onScrollTimer();
    band->onScrollTimer();
    EXPECT_EQ(band->shownText(), "hi");
}

TEST_F(TickerBandSteps, ShorterTextRestartsTheScroll) {
    auto owned = makeBand(
        "1/1/2000 1:00\n1/1/2099 1:00\n2\nALL\nshort\n"
        "1/1/2000 1:00\n1/1/2099 1:00\n9\nALL\nthe longer item that goes on\n",
        20);
    QPointer<TickerBand> band = owned.release();
    for (int i = 0; i < 35; ++i) band->onScrollTimer();
    band->onSelectTimer();
    band->onSelectTimer();
    band->onSelectTimer();
    ASSERT_FALSE(gone(band));
    ASSERT_EQ(band->text(), "the longer item that goes on");
    band->onScrollTimer();
    EXPECT_EQ(band->shownText(), "the longer item that goes on");
}

}  // namespace
}  // namespace brisquel
