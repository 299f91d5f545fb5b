/*
 * Tests the news ticker from download to painted strip. Downloads come from a local server and
 * reach the window through Qt's real event queue, so those tests wait in real time; the band's
 * scrolling and selection run on a simulated clock that moves only when a test advances it.
 * Failures are read from lastError, which stays empty until something goes wrong. The last test
 * leaves out the download and steps a band directly.
 */
#include "ui/dialogs/status_bar_ticker.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "app/qt_timer_host.h"
#include "platform/sim/sim_clock.h"
#include "qt_test_support.h"
#include "tests/support/loopback_http_server.h"

namespace brisquel {
namespace {

using test::LoopbackHttpServer;
using test::waitUntil;

const std::vector<std::string> kKeys = {"ALL", "KESTRALUNE", "PUZZLE", "POGO"};
constexpr platform::Rect kPlace{225, 383, 296, 397};

// A main window the band goes over.
struct MainWindow {
    MainWindow() { window.resize(300, 400); }
    QWidget window;
};

// Builds one ticker record of five lines: start, end, seconds to show, key and text. Records can
// be joined with + to make a file of several items.
QByteArray tickerFile(const QByteArray& text, int seconds, const QByteArray& key = "POGO") {
    return "1/1/2000 1:00 AM\r\n1/1/2099 11:00 PM\r\n" + QByteArray::number(seconds) + "\r\n" +
           key + "\r\n" + text + "\r\n";
}

std::string address(const QUrl& url) {
    return url.toString().toStdString();
}

// Widgets handed to deleteLater are destroyed only when their deferred-delete event is delivered.
// This delivers those events at once, for all objects, so a QPointer to such a widget turns null.
void deleteWhatWasLeft() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The download runs on its thread and the band comes through Qt's queue; the band's steps run
// on virtual time, driven by the test.
TEST(StatusBarTicker, ShowsScrollsAndRemovesTheBand) {
    // "POGO" and "ALL" are among kKeys, but "all" is not: keys match by exact case, so the third
    // item must stay out of the text.
    LoopbackHttpServer server(tickerFile("News that is far too long for the band", 1) +
                              tickerFile("Second", 1, "ALL") + tickerFile("not ours", 5, "all"));
    MainWindow main;
    platform::SimClock clock;
    QtEventPump pump;
    // The simulated clock is passed twice, as the time source and as the timer host, so runFor
    // both moves the time and fires the band's timers.
    StatusBarTicker ticker(clock, clock, pump);
    ticker.init(&main.window, kPlace, address(server.url()), kKeys, 0xFFFFFF, 0x0000FF);
    ticker.start();

    ASSERT_TRUE(waitUntil([&] { return ticker.band() != nullptr; }, 10'000)) << ticker.lastError();
    QPointer<TickerBand> band = ticker.band();
    const std::string text = "News that is far too long for the band ... Second";
    EXPECT_EQ(band->text(), text);
    // The place gives edges, not a size: 296 - 225 is 71 wide and 397 - 383 is 14 high.
    EXPECT_EQ(band->geometry(), QRect(225, 383, 71, 14));
    EXPECT_FALSE(band->isHidden());
    EXPECT_EQ(ticker.lastError(), "");

    // The long text moves one character a step.
    clock.runFor(NewsBand::kScrollIntervalMs);
    EXPECT_EQ(band->shownText(), text);
    clock.runFor(NewsBand::kScrollIntervalMs);
    EXPECT_EQ(band->shownText(), text.substr(1));

    // Both items last one second: the band goes at the second selection.
    clock.runFor(2 * NewsBand::kSelectIntervalMs - 2 * NewsBand::kScrollIntervalMs);
    // The band is gone from the ticker at once, but its widget lives until the deferred delete
    // below.
    EXPECT_EQ(ticker.news().band(), nullptr);
    deleteWhatWasLeft();
    EXPECT_TRUE(band.isNull());
}

TEST(StatusBarTicker, ReportsEachFailure) {
    struct Case {
        const char* name;
        QByteArray body;
        int status;
        LoopbackHttpServer::Mode mode;
        platform::Rect place;
        bool withParent;
        std::string error;
    };
    const QByteArray due = tickerFile("due", 3);
    // One byte over the limit, the smallest size that must be refused.
    const QByteArray huge(StatusBarTicker::kMaxFileBytes + 1, 'x');
    const auto answer = LoopbackHttpServer::Mode::Answer;
    const auto unsized = LoopbackHttpServer::Mode::AnswerWithoutLength;
    // The huge body is served with and without a length, since a header that gives none cannot
    // reveal the size beforehand. In the binary case a valid record follows the NUL byte, and the
    // file must still count as empty. The last place has equal left and right edges, so its width
    // is 0.
    const std::vector<Case> cases = {
        {"error status", due, 404, answer, kPlace, true, "Failed to download ticker file"},
        {"huge file", huge, 200, answer, kPlace, true, "Failed to open ticker file"},
        {"huge file of unknown length", huge, 200, unsized, kPlace, true,
         "Failed to open ticker file"},
        {"no item", "1/1/2000 1:00\n1/1/2099 1:00\n", 200, answer, kPlace, true,
         "Ticker file is empty"},
        {"binary file", QByteArray("\0\x01\x02", 3) + due, 200, answer, kPlace, true,
         "Ticker file is empty"},
        {"no parent window", due, 200, answer, kPlace, false, "Wrong resource ID or window handle"},
        {"place without size",
         due,
         200,
         answer,
         {225, 383, 225, 397},
         true,
         "Failed to get size of the status bar"},
    };
    // Each case builds its own server, window and ticker, so an error left by an earlier case
    // cannot end the wait.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackHttpServer server(c.body, c.status, c.mode);
        MainWindow main;
        platform::SimClock clock;
        QtEventPump pump;
        StatusBarTicker ticker(clock, clock, pump);
        ticker.init(c.withParent ? &main.window : nullptr, c.place, address(server.url()), kKeys,
                    0xFFFFFF, 0x0000FF);
        ticker.start();
        EXPECT_TRUE(waitUntil([&] { return !ticker.lastError().empty(); }, 10'000));
        EXPECT_EQ(ticker.lastError(), c.error);
        EXPECT_EQ(ticker.band(), nullptr);
    }
}

TEST(StatusBarTicker, RefusedConnectionFailsQuietly) {
    MainWindow main;
    platform::SimClock clock;
    QtEventPump pump;
    StatusBarTicker ticker(clock, clock, pump);
    ticker.init(&main.window, kPlace, address(test::refusedUrl()), kKeys, 0xFFFFFF, 0x0000FF);
    ticker.start();
    EXPECT_TRUE(waitUntil([&] { return !ticker.lastError().empty(); }, 10'000));
    EXPECT_EQ(ticker.lastError(), "Failed to download ticker file");
}

// An address the rule refuses is never fetched, not even one that would reach this machine:
// the rule takes 127.0.0.1 only in its dotted spelling of four parts, not as the short 127.1.
TEST(StatusBarTicker, AddressTheRuleRefusesIsNeverFetched) {
    LoopbackHttpServer server(tickerFile("never shown", 1));
    MainWindow main;
    platform::SimClock clock;
    QtEventPump pump;
    StatusBarTicker ticker(clock, clock, pump);
    // The port is that of the running server, so a fetch would show up in its connection count.
    const std::string refused =
        "http://127.1:" + std::to_string(server.serverPort()) + "/tickertext/ticker.txt";
    ticker.init(&main.window, kPlace, refused, kKeys, 0xFFFFFF, 0x0000FF);
    ticker.start();
    EXPECT_TRUE(waitUntil([&] { return !ticker.lastError().empty(); }, 10'000));
    EXPECT_EQ(ticker.lastError(), "Failed to download ticker file");
    // The error text is the same as for a failed download; only the count proves that nothing was
    // sent.
    EXPECT_EQ(server.connections(), 0);
}

TEST(StatusBarTicker, SilentServerNeverHoldsUpTheWindow) {
    LoopbackHttpServer server("", 200, LoopbackHttpServer::Mode::Silent);
    MainWindow main;
    platform::SimClock virtualClock;
    QtEventPump pump;
    // Held by pointer so that the test can destroy the ticker in mid-download and time it.
    auto ticker = std::make_unique<StatusBarTicker>(virtualClock, virtualClock, pump);
    ticker->init(&main.window, kPlace, address(server.url()), kKeys, 0xFFFFFF, 0x0000FF);

    QElapsedTimer clock;
    clock.start();
    ticker->start();
    // The window's own events keep flowing while the download hangs.
    int ticks = 0;
    // A real Qt timer, not the simulated clock: 20 beats of 10 ms show that the event loop ran for
    // about 200 ms with the download pending.
    QTimer beat;
    QObject::connect(&beat, &QTimer::timeout, [&] { ++ticks; });
    beat.start(10);
    EXPECT_TRUE(waitUntil([&] { return ticks >= 20; }, 5'000));
    EXPECT_EQ(ticker->band(), nullptr);
    EXPECT_EQ(ticker->lastError(), "");

    ticker.reset();
    // The time covers the beats and the destruction. Staying under a third of the download timeout
    // shows that the destructor did not sit the timeout out.
    EXPECT_LT(clock.elapsed(), StatusBarTicker::kDownloadTimeoutMs / 3);
}

// The strip paints the band's colour and measures with its own font: a text wider than the
// strip scrolls, one that fits stands still.
TEST(TickerBandView, PaintsAndMeasuresWhatTheBandSays) {
    QWidget window;
    window.resize(300, 100);
    platform::SimClock clock;
    // The same text goes into a strip 30 pixels wide and then one of 280, so only the width
    // decides whether it scrolls.
    for (const bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "wide" : "narrow");
        std::vector<TickerItem> items;
        parseTickerFile("1/1/2000 1:00\n1/1/2099 1:00\n9\nALL\nSome news of the day\n", items);
        const std::vector<TickerWindow> windows = {windowOf(items[0])};
        const platform::Rect place{10, 50, wide ? 290 : 40, 70};
        NewsBand band(clock, clock, place, items, windows, kKeys, 0xFFFFFF, 0xFF0000);
        auto view = std::make_unique<TickerBandView>(&window, band);
        // Taken before the view is moved into the band, after which `view` is null.
        QPointer<TickerBand> strip = view->widget();
        band.start(std::move(view));
        EXPECT_EQ(strip->geometry(), QRect(10, 50, place.right - 10, 20));
        EXPECT_FALSE(strip->isHidden());
        // The band colour 0xFF0000 must come out blue: the highest of its three bytes is the blue
        // part, not the red.
        EXPECT_EQ(strip->grab().toImage().pixelColor(1, 1), QColor(Qt::blue));
        band.scrollStep();
        // Two steps are needed, as the first still shows the text from its start.
        band.scrollStep();
        EXPECT_EQ(band.shownText() == band.text(), wide);
        // The item lasts nine seconds, so one selection must not end the band.
        band.selectStep();
        ASSERT_FALSE(band.ended());
    }
    deleteWhatWasLeft();
}

}  // namespace
}  // namespace brisquel
