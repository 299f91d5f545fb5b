/*
 * Drives a NewsBand on a simulated clock and watches it through a view that logs what happens to
 * it. Ticker text is parsed into items, the band selects the ones due and joins them into one
 * text, and a second timer scrolls that text. Tests either run the clock, which fires both timers,
 * or call selectStep and scrollStep directly to control the order. When a selection finds nothing
 * left, the band ends, its view goes and both timers stop.
 */
#include "control/news_band.h"

#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "news_view.h"
#include "platform/sim/sim_clock.h"
#include "tests/support/local_time.h"

namespace brisquel {
namespace {

const std::vector<std::string> kKeys = {"ALL", "KESTRALUNE", "PUZZLE", "POGO"};

// A band on virtual time, its timers on the same clock, seen through a logging view.
class NewsBandSteps : public ::testing::Test {
  protected:
    std::unique_ptr<NewsBand> makeBand(const std::string& file, int width = 71) {
        std::vector<TickerItem> items;
        parseTickerFile(file, items);
        std::vector<TickerWindow> windows;
        // The windows are built in the order of the items, one for each, so that both lists match
        // by index.
        for (const TickerItem& item : items) windows.push_back(windowOf(item));
        auto band = std::make_unique<NewsBand>(clock, clock, platform::Rect{0, 0, width, 14}, items,
                                               windows, kKeys, 0xFFFFFF, 0x0000FF);
        band->start(std::make_unique<test::LoggingView>(log));
        return band;
    }

    platform::SimClock clock{0, 1'700'000'000};
    // The fixture shares the log with the view, so it can still be read after the band has let its
    // view go.
    std::shared_ptr<test::ViewLog> log = std::make_shared<test::ViewLog>();
};

TEST_F(NewsBandSteps, ItemWithThreeSecondsLeavesAtTheFourthSecond) {
    auto band = makeBand("1/1/2000 1:00\n1/1/2099 1:00\n3\nALL\nthree\n");
    EXPECT_TRUE(log->shown);
    // The first timed selection still counts 0 seconds elapsed, so the item is kept at counts 0, 1
    // and 2 and dropped at count 3, in the fourth interval.
    for (int second = 1; second <= 3; ++second) {
        clock.runFor(NewsBand::kSelectIntervalMs);
        ASSERT_FALSE(band->ended()) << "second " << second;
        EXPECT_EQ(band->text(), "three");
    }
    EXPECT_GT(log->repaints, 0);
    clock.runFor(NewsBand::kSelectIntervalMs);
    EXPECT_TRUE(band->ended());
    EXPECT_TRUE(log->gone);
    EXPECT_FALSE(clock.isArmed(NewsBand::kScrollTimer));
    EXPECT_FALSE(clock.isArmed(NewsBand::kSelectTimer));
}

TEST_F(NewsBandSteps, NothingDueKeepsTheBandHiddenUntilItEnds) {
    auto band = makeBand("1/1/2000 1:00\n1/1/2099 1:00\n0\nALL\nnever\n");
    EXPECT_FALSE(log->shown);
    clock.runFor(NewsBand::kSelectIntervalMs);
    EXPECT_TRUE(band->ended());
}

TEST_F(NewsBandSteps, ExpiredItemLeavesAtTheNextSelection) {
    // Ends one minute after the clock's start.
    const std::time_t end = 1'700'000'060;
    const std::tm local = localTimeOf(end);
    char endLine[40];
    // The format drops the seconds. The clock starts 20 seconds into a minute, so the written end
    // is 1'700'000'040, still 40 seconds ahead of the start.
    std::strftime(endLine, sizeof endLine, "%m/%d/%Y %H:%M", &local);
    auto band = makeBand("1/1/2000 1:00\n1/1/2099 1:00\n100\nALL\nstays\n1/1/2000 1:00\n" +
                         std::string(endLine) + "\n100\nALL\nends\n");
    EXPECT_EQ(band->text(), "stays ... ends");
    // Two minutes pass while the window's thread is busy: each late timer fires once.
    clock.advance(120'000);
    // One selection does not use up the 100 seconds of either item, so "ends" can leave only
    // because its end time has passed.
    clock.drain();
    ASSERT_FALSE(band->ended());
    EXPECT_EQ(band->text(), "stays");
}

TEST_F(NewsBandSteps, NarrowBandScrollsBothItemsInTurn) {
    auto band = makeBand(
        "1/1/2000 1:00\n1/1/2099 1:00\n9\nALL\nfirst item text\n"
        "1/1/2000 1:00\n1/1/2099 1:00\n9\nALL\nsecond\n",
        30);
    const std::string text = "first item text ... second";
    ASSERT_EQ(band->text(), text);
    std::vector<std::string> shown;
    // A step shows the text at the current position and then moves on, so the first one shows it
    // unmoved. The text has 26 characters; step 26 shows the last of them followed by the start,
    // and step 27 begins again.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        band->scrollStep();
        shown.push_back(band->shownText());
    }
    EXPECT_EQ(shown[0], text);
    EXPECT_EQ(shown[1], text.substr(1));
    EXPECT_EQ(shown[text.size() - 1], "d ... " + text);
    EXPECT_EQ(shown[text.size()], text);
}

TEST_F(NewsBandSteps, TimersScrollEvery150Milliseconds) {
    auto band = makeBand("1/1/2000 1:00\n1/1/2099 1:00\n9\nALL\nfirst item text\n", 30);
    clock.runFor(3 * NewsBand::kScrollIntervalMs);
    // The third step shows position 2, hence two characters are gone after three intervals.
    EXPECT_EQ(band->shownText(), "rst item text");
    EXPECT_EQ(log->repaints, 3);
}

TEST_F(NewsBandSteps, WideBandStandsStill) {
    auto band = makeBand("1/1/2000 1:00\n1/1/2099 1:00\n9\nALL\nhi\n", 300);
    band->scrollStep();
    band->scrollStep();
    EXPECT_EQ(band->shownText(), "hi");
}

TEST_F(NewsBandSteps, ShorterTextRestartsTheScroll) {
    auto band = makeBand(
        "1/1/2000 1:00\n1/1/2099 1:00\n2\nALL\nshort\n"
        "1/1/2000 1:00\n1/1/2099 1:00\n9\nALL\nthe longer item that goes on\n",
        20);
    // The joined text has 38 characters, so 35 steps leave the position at 35. The third selection
    // drops "short", and 35 lies beyond the 28 characters that remain, so the scroll starts again
    // at 0.
    for (int i = 0; i < 35; ++i) band->scrollStep();
    for (int i = 0; i < 3; ++i) band->selectStep();
    ASSERT_FALSE(band->ended());
    ASSERT_EQ(band->text(), "the longer item that goes on");
    band->scrollStep();
    EXPECT_EQ(band->shownText(), "the longer item that goes on");
}

// However long the text, the view is given no more characters than the band has pixels, and
// measures no more either.
TEST_F(NewsBandSteps, DrawsAtMostOneCharacterAPixel) {
    auto band =
        makeBand("1/1/2000 1:00\n1/1/2099 1:00\n9\nALL\n" + std::string(5000, 'x') + "\n", 10);
    band->scrollStep();
    // The band's rectangle runs from 0 to 10 with both edges counted, which makes 11 pixels and so
    // 11 of the 5000 characters.
    EXPECT_EQ(band->drawnText(), std::string(11, 'x'));
    EXPECT_EQ(band->place(), (platform::Rect{0, 0, 10, 14}));
}

TEST_F(NewsBandSteps, EndingTheBandEarlyStopsItsTimers) {
    auto band = makeBand("1/1/2000 1:00\n1/1/2099 1:00\n9\nALL\nnews\n");
    ASSERT_TRUE(clock.isArmed(NewsBand::kScrollTimer));
    band.reset();
    EXPECT_FALSE(clock.isArmed(NewsBand::kScrollTimer));
    EXPECT_FALSE(clock.isArmed(NewsBand::kSelectTimer));
    // A timer that was still armed would call into the destroyed band here.
    clock.runFor(2000);
}

}  // namespace
}  // namespace brisquel
