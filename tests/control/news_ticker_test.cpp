/*
 * Drives a NewsTicker from download to finished band, with a scripted downloader in place of the
 * network and one simulated clock passed for all three clock arguments. The download runs on the
 * ticker's own thread, while the band is made on the test's thread when the clock's queue is
 * drained. So the tests call init, start and stop, then drain, and what they check depends on
 * which of these steps has happened. The fixture shares the downloader, the view log and the id of
 * the thread that made the view.
 */
#include "control/news_ticker.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "news_view.h"
#include "platform/sim/sim_clock.h"

namespace brisquel {
namespace {

const std::vector<std::string> kKeys = {"ALL", "POGO"};
// The first and third numbers are the horizontal edges, the second and fourth the vertical ones:
// 296 - 225 = 71 wide and 397 - 383 = 14 high. The failure cases below make one of these
// differences zero.
constexpr platform::Rect kPlace{225, 383, 296, 397};
const std::string kAddress = "https://news.example.org/tickertext/ticker.txt";

// One item is five lines: start, end, seconds, key and text. newsFile("News", 1) ends in "1",
// "POGO", "News". Items can be joined with + because each closes its last line itself. The dates
// run from 2000 to 2099, so the simulated clock's time falls inside them.
std::string newsFile(const std::string& text, int seconds, const std::string& key = "POGO") {
    return "1/1/2000 1:00 AM\r\n1/1/2099 11:00 PM\r\n" + std::to_string(seconds) + "\r\n" + key +
           "\r\n" + text + "\r\n";
}

// Answers with what it is given, or, when told to hang, waits until it is asked to stop.
class ScriptedDownloader final : public NewsDownloader {
  public:
    DownloadResult fetch(const std::string& address, std::size_t maxBytes, std::uint32_t timeoutMs,
                         std::string& body, std::stop_token stop) override {
        // These fields are written on the ticker's thread without a lock. A test may read them
        // once stop() has waited for that thread.
        askedAddress = address;
        askedMaxBytes = maxBytes;
        askedTimeoutMs = timeoutMs;
        fetchedOn = std::this_thread::get_id();
        if (hang) {
            // Nobody notifies this condition and its predicate stays false, so a stop request is
            // what ends the wait. A ticker that never asked for the stop would hang the test here.
            std::mutex lock;
            std::unique_lock held(lock);
            std::condition_variable_any().wait(held, stop, [] { return false; });
            return DownloadResult::Stopped;
        }
        body = answer;
        return result;
    }

    DownloadResult result = DownloadResult::Done;
    std::string answer;
    bool hang = false;
    std::string askedAddress;
    std::size_t askedMaxBytes = 0;
    std::uint32_t askedTimeoutMs = 0;
    std::thread::id fetchedOn;
};

class NewsTickerTest : public ::testing::Test {
  protected:
    // Views made on the window's thread, noting which thread made them.
    NewsTicker::ViewMaker viewMaker() {
        // The maker keeps a pointer to the fixture, so a ticker holding it must go before the
        // fixture does. Here the tickers are locals of the test bodies, which end first.
        return [this](const NewsBand&) {
            madeOn = std::this_thread::get_id();
            return std::make_unique<test::LoggingView>(log);
        };
    }

    platform::SimClock clock{0, 1'700'000'000};
    ScriptedDownloader downloader;
    std::shared_ptr<test::ViewLog> log = std::make_shared<test::ViewLog>();
    // Keeps the default id, which stands for no thread, until a view is made. Comparing with
    // std::thread::id() therefore shows that no view was made.
    std::thread::id madeOn;
};

TEST_F(NewsTickerTest, DownloadsOnItsThreadAndMakesTheBandOnTheWindowsThread) {
    // The third item has the key "all", which is not in kKeys because case counts. The expected
    // text "News ... Second" shows that it was left out.
    downloader.answer =
        newsFile("News", 1) + newsFile("Second", 1, "ALL") + newsFile("not ours", 5, "all");
    NewsTicker ticker(clock, clock, clock, downloader);
    ticker.init(viewMaker(), kPlace, kAddress, kKeys, 0xFFFFFF, 0x0000FF);
    ticker.start();
    // Waiting for the thread leaves the band to the window's queue.
    ticker.stop();
    EXPECT_EQ(ticker.band(), nullptr);
    EXPECT_NE(downloader.fetchedOn, std::this_thread::get_id());
    EXPECT_EQ(downloader.askedAddress, kAddress);
    EXPECT_EQ(downloader.askedMaxBytes, NewsTicker::kMaxFileBytes);
    EXPECT_EQ(downloader.askedTimeoutMs, NewsTicker::kDownloadTimeoutMs);

    clock.drain();
    ASSERT_NE(ticker.band(), nullptr) << ticker.lastError();
    EXPECT_EQ(madeOn, std::this_thread::get_id());
    EXPECT_EQ(ticker.band()->text(), "News ... Second");
    EXPECT_EQ(ticker.band()->place(), kPlace);
    EXPECT_TRUE(log->shown);
    EXPECT_EQ(ticker.lastError(), "");

    // Both items last one second: the band goes at the second selection, and the ticker with
    // it.
    clock.runFor(2 * NewsBand::kSelectIntervalMs);
    EXPECT_EQ(ticker.band(), nullptr);
    EXPECT_TRUE(log->gone);
}

// Each case gets a fresh ticker, while the downloader is set anew from the table. A stopped
// download is no failure and leaves the error empty.
TEST_F(NewsTickerTest, ReportsEachFailure) {
    struct Case {
        const char* name;
        DownloadResult result;
        std::string body;
        bool withView;
        platform::Rect place;
        std::string error;
    };
    const std::string due = newsFile("due", 3);
    // The binary body is built with its length of 3 because it begins with a zero byte, where a
    // plain C string would end at once. A good item follows those bytes, so the case shows that
    // the whole file is refused and not just its beginning.
    const std::vector<Case> cases = {
        {"download failed", DownloadResult::Failed, "", true, kPlace,
         "Failed to download ticker file"},
        {"file too large", DownloadResult::TooLarge, "", true, kPlace,
         "Failed to open ticker file"},
        {"stopped", DownloadResult::Stopped, "", true, kPlace, ""},
        {"no item", DownloadResult::Done, "1/1/2000 1:00\n1/1/2099 1:00\n", true, kPlace,
         "Ticker file is empty"},
        {"binary file", DownloadResult::Done, std::string("\0\x01\x02", 3) + due, true, kPlace,
         "Ticker file is empty"},
        {"no window", DownloadResult::Done, due, false, kPlace,
         "Wrong resource ID or window handle"},
        {"place without width",
         DownloadResult::Done,
         due,
         true,
         {225, 383, 225, 397},
         "Failed to get size of the status bar"},
        {"place without height",
         DownloadResult::Done,
         due,
         true,
         {225, 383, 296, 383},
         "Failed to get size of the status bar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        downloader.result = c.result;
        downloader.answer = c.body;
        NewsTicker ticker(clock, clock, clock, downloader);
        ticker.init(c.withView ? viewMaker() : nullptr, c.place, kAddress, kKeys, 0xFFFFFF,
                    0x0000FF);
        ticker.start();
        ticker.stop();
        clock.drain();
        EXPECT_EQ(ticker.lastError(), c.error);
        EXPECT_EQ(ticker.band(), nullptr);
    }
}

// Here a maker exists but returns no view, which shows up when the queue is drained and not at the
// start. The error is the same as with no maker, and no scroll timer may stay armed for a band
// that was not kept.
TEST_F(NewsTickerTest, WindowGoneWhenTheNewsComesIsAFailure) {
    downloader.answer = newsFile("News", 5);
    NewsTicker ticker(clock, clock, clock, downloader);
    ticker.init([](const NewsBand&) { return std::unique_ptr<NewsBandView>(); }, kPlace, kAddress,
                kKeys, 0xFFFFFF, 0x0000FF);
    ticker.start();
    ticker.stop();
    clock.drain();
    EXPECT_EQ(ticker.lastError(), "Wrong resource ID or window handle");
    EXPECT_EQ(ticker.band(), nullptr);
    EXPECT_FALSE(clock.isArmed(NewsBand::kScrollTimer));
}

// The ticker is held by pointer so that it can be destroyed in the middle of the test. Its
// destruction must ask the download to stop and wait for it, or reset() would never return.
TEST_F(NewsTickerTest, EndingTheTickerEndsAHangingDownload) {
    downloader.hang = true;
    auto ticker = std::make_unique<NewsTicker>(clock, clock, clock, downloader);
    ticker->init(viewMaker(), kPlace, kAddress, kKeys, 0xFFFFFF, 0x0000FF);
    ticker->start();
    ticker.reset();
    clock.drain();
    EXPECT_EQ(madeOn, std::thread::id());
}

// stop() lets the scripted download finish, so its news is already queued when the ticker is
// destroyed. The drain then runs what is left in the queue, which must not reach into the ticker
// that is gone.
TEST_F(NewsTickerTest, NewsThatComesAfterTheTickerEndedIsDropped) {
    downloader.answer = newsFile("News", 5);
    auto ticker = std::make_unique<NewsTicker>(clock, clock, clock, downloader);
    ticker->init(viewMaker(), kPlace, kAddress, kKeys, 0xFFFFFF, 0x0000FF);
    ticker->start();
    ticker->stop();
    ticker.reset();
    clock.drain();
    EXPECT_EQ(madeOn, std::thread::id());
    EXPECT_FALSE(clock.isArmed(NewsBand::kScrollTimer));
}

TEST_F(NewsTickerTest, StartsOnceAndIgnoresLateSettings) {
    downloader.answer = newsFile("News", 5);
    NewsTicker ticker(clock, clock, clock, downloader);
    ticker.init(viewMaker(), kPlace, kAddress, kKeys, 0xFFFFFF, 0x0000FF);
    ticker.start();
    // An init after start must change nothing: the address the downloader saw is still kAddress,
    // and a second start does not disturb the first one's band.
    ticker.init(viewMaker(), kPlace, "https://elsewhere.example/", kKeys, 0xFFFFFF, 0x0000FF);
    ticker.start();
    ticker.stop();
    clock.drain();
    EXPECT_EQ(downloader.askedAddress, kAddress);
    ASSERT_NE(ticker.band(), nullptr);
}

}  // namespace
}  // namespace brisquel
