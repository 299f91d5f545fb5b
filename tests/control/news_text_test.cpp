/*
 * Checks the three steps that turn a ticker file into the text on screen. parseTickerFile reads
 * groups of five lines (start, end, seconds, key, text) into items, selectText joins the items due
 * at a given moment, and scrollText cuts out the part to show and moves the position. The steps
 * share no state: the caller holds the items, the elapsed count and the scroll position and passes
 * them in. Times are local calendar fields, so the selection tests build theirs from the local
 * time too.
 */
#include "control/news_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "tests/support/local_time.h"

namespace brisquel {
namespace {

// The parts of an item a case looks at.
struct Expected {
    int startHour;
    int startMinute;
    int seconds;
    std::string key;
    std::string text;
};

struct ParseCase {
    const char* name;
    std::string file;
    bool result;
    std::vector<Expected> items;
};

// The first two lines of a group, with a start that must read as 21:30.
const std::string kWindow = "1/5/2020 9:30 PM\n1/6/2020 9:30 AM\n";

// Blank lines between the five do not count, and CR, LF or both end a line. A bad date line makes
// the result false but keeps the items read before it, whereas an incomplete last group is dropped
// and the result stays true. The s suffix on the NUL case keeps the zero byte in the string; a
// plain literal would end there and the case would test nothing.
std::vector<ParseCase> parseCases() {
    using namespace std::string_literals;
    return {
        {"two items with CR LF and blank lines",
         "1/5/2020 9:30 PM\r\n1/6/2020 9:30 AM\r\n\r\n5\r\nALL\r\nFirst news\r\n\r\n\r\n"
         "2/1/2021 1:05 PM\r\n2/2/2021 11:59 PM\r\n10\r\nPOGO\r\nSecond news\r\n",
         true,
         {{21, 30, 5, "ALL", "First news"}, {13, 5, 10, "POGO", "Second news"}}},
        {"a last short group is ignored",
         kWindow + "3\nALL\nkept\n1/1/2020 1:00\n1/2/2020 2:00\n",
         true,
         {{21, 30, 3, "ALL", "kept"}}},
        {"bare line feed at the end leaves no line break",
         kWindow + "3\nALL\nlast line\n",
         true,
         {{21, 30, 3, "ALL", "last line"}}},
        {"carriage returns alone end lines",
         "1/5/2020 9:30 AM\r1/6/2020 9:30\r7\rALL\rtext",
         true,
         {{9, 30, 7, "ALL", "text"}}},
        {"a dash separates date and time when there is no space",
         "1/5/2020-9:30\n1/6/2020--10:15\n1\nALL\nt\n",
         true,
         {{9, 30, 1, "ALL", "t"}}},
        {"12 AM is midnight and 12 PM noon",
         "1/5/2020 12:10 AM\n1/6/2020 12:20 PM\n1\nALL\nt\n",
         true,
         {{0, 10, 1, "ALL", "t"}}},
        {"seconds are read like atoi",
         kWindow + "  -3x\nALL\na\n" + kWindow + "none\nALL\nb\n" + kWindow +
             "99999999999\nALL\nc\n",
         true,
         {{21, 30, -3, "ALL", "a"}, {21, 30, 0, "ALL", "b"}, {21, 30, INT_MAX, "ALL", "c"}}},
        {"a NUL byte ends the file",
         kWindow + "3\nALL\nbefore\0"s + "\n" + kWindow + "3\nALL\nafter\n",
         true,
         {{21, 30, 3, "ALL", "before"}}},
        {"a date line without space or dash stops reading",
         kWindow + "3\nALL\nkept\n1/5/2020\n1/6/2020 9:30\n3\nALL\nlost\n",
         false,
         {{21, 30, 3, "ALL", "kept"}}},
        {"unreadable numbers read as zero",
         "x y\nnonsense -\n2\nALL\nt\n",
         true,
         {{0, 0, 2, "ALL", "t"}}},
        {"binary bytes without line structure", "\x01\x02\xff\xfe garbage", true, {}},
    };
}

TEST(TickerFile, ParsesGroupsOfFiveLines) {
    for (const auto& c : parseCases()) {
        SCOPED_TRACE(c.name);
        std::vector<TickerItem> items;
        EXPECT_EQ(parseTickerFile(c.file, items), c.result);
        // The loop indexes both lists, so a different count has to stop the test here.
        ASSERT_EQ(items.size(), c.items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].startTime.tm_hour, c.items[i].startHour);
            EXPECT_EQ(items[i].startTime.tm_min, c.items[i].startMinute);
            EXPECT_EQ(items[i].seconds, c.items[i].seconds);
            EXPECT_EQ(items[i].key, c.items[i].key);
            EXPECT_EQ(items[i].text, c.items[i].text);
        }
    }
}

TEST(TickerFile, ReadsTheWholeDateTime) {
    std::vector<TickerItem> items;
    ASSERT_TRUE(parseTickerFile("12/24/2019 9:30 PM\n1/5/2020 9:30 AM\n3\nALL\nt\n", items));
    ASSERT_EQ(items.size(), 1u);
    const std::tm& start = items[0].startTime;
    // std::tm counts years from 1900 and months from 0, so 12/2019 becomes 119 and 11. The day is
    // kept as written.
    EXPECT_EQ(start.tm_year, 119);
    EXPECT_EQ(start.tm_mon, 11);
    EXPECT_EQ(start.tm_mday, 24);
    EXPECT_EQ(start.tm_hour, 21);
    EXPECT_EQ(start.tm_min, 30);
    EXPECT_EQ(start.tm_sec, 0);
    const std::tm& end = items[0].endTime;
    EXPECT_EQ(end.tm_year, 120);
    EXPECT_EQ(end.tm_mon, 0);
    EXPECT_EQ(end.tm_mday, 5);
    EXPECT_EQ(end.tm_hour, 9);
}

// Found by the news fuzzer: a month or year at the very bottom of int overflowed when made a
// calendar field. They stop at the bottom instead, and the item is still read.
TEST(TickerFile, ExtremeDateNumbersStayWithinRange) {
    std::vector<TickerItem> items;
    const std::string file =
        "-99999999999/1/-99999999999 1:00\n99999999999/1/99999999999 1:00\n0\nALL\nt\n";
    ASSERT_TRUE(parseTickerFile(file, items));
    ASSERT_EQ(items.size(), 1u);
    // The number read is first held at the limits of int and then made a calendar field. At the
    // top the usual subtraction still fits, giving INT_MAX - 1 and INT_MAX - 1900; at the bottom
    // it would overflow, so the field stays at INT_MIN.
    EXPECT_EQ(items[0].startTime.tm_mon, INT_MIN);
    EXPECT_EQ(items[0].startTime.tm_year, INT_MIN);
    EXPECT_EQ(items[0].endTime.tm_mon, INT_MAX - 1);
    EXPECT_EQ(items[0].endTime.tm_year, INT_MAX - 1900);
    std::string shown;
    // No result is compared: the call only has to get through an item with such dates.
    selectText(items, {"ALL"}, 0, 1'700'000'000, shown);
}

std::tm localAt(std::int64_t t) {
    return localTimeOf(t);
}

// Takes the window as seconds since the epoch and stores it as local calendar fields, the form the
// parser gives, so that cases can be written relative to now.
TickerItem item(std::int64_t start, std::int64_t end, int seconds, std::string key,
                std::string text) {
    TickerItem i;
    i.startTime = localAt(start);
    i.endTime = localAt(end);
    i.seconds = seconds;
    i.key = std::move(key);
    i.text = std::move(text);
    return i;
}

// An item is selected when its key matches one of the keys exactly, now lies between start and end
// with both included, and elapsed is below its seconds. With 3 seconds it therefore shows at 0, 1
// and 2 and is gone at 3. An item that is not due leaves no separator behind.
TEST(TickerSelection, KeepsItemsDueNow) {
    const std::int64_t now = 1'700'000'000;
    const std::vector<std::string> keys = {"ALL", "KESTRALUNE", "PUZZLE", "POGO"};
    struct Case {
        const char* name;
        std::vector<TickerItem> items;
        int elapsed;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"due item", {item(now - 60, now + 60, 3, "ALL", "a")}, 0, "a"},
        {"key case counts", {item(now - 60, now + 60, 3, "all", "a")}, 0, ""},
        {"unknown key", {item(now - 60, now + 60, 3, "OTHER", "a")}, 0, ""},
        {"seconds 0 never shows", {item(now - 60, now + 60, 0, "ALL", "a")}, 0, ""},
        {"seconds 3 shows at tick 2", {item(now - 60, now + 60, 3, "POGO", "a")}, 2, "a"},
        {"seconds 3 leaves at tick 3", {item(now - 60, now + 60, 3, "POGO", "a")}, 3, ""},
        {"start and end count as inside", {item(now, now, 1, "ALL", "a")}, 0, "a"},
        {"not started", {item(now + 1, now + 60, 3, "ALL", "a")}, 0, ""},
        {"expired", {item(now - 60, now - 1, 3, "ALL", "a")}, 0, ""},
        {"two due items joined",
         {item(now - 60, now + 60, 3, "ALL", "first"), item(now - 60, now - 1, 3, "ALL", "gone"),
          item(now - 60, now + 60, 3, "PUZZLE", "second")},
         0,
         "first ... second"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The old content has to be replaced even when nothing is due and the result is empty.
        std::string out = "stale";
        selectText(c.items, keys, c.elapsed, now, out);
        EXPECT_EQ(out, c.expected);
    }
}

TEST(TickerScrolling, MovesOneCharacterAndWrapsAround) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t fit;
        std::size_t position;
        std::string shown;
        std::size_t nextPosition;
    };
    // The text shown starts at the position. If the tail is shorter than fit, the separator and
    // the whole text follow: at position 4 "ef" is shorter than 3, while "def" at 3 is enough. The
    // next position is one further and returns to 0 after the last character. A position past the
    // end, such as 9 in 6 characters, counts as 0, so the next is 1. Text that fits leaves the
    // position alone.
    const std::vector<Case> cases = {
        {"text that fits stands still", "abc", 3, 2, "abc", 2},
        {"start", "abcdef", 3, 0, "abcdef", 1},
        {"tail long enough", "abcdef", 3, 3, "def", 4},
        {"end followed by the start", "abcdef", 3, 4, "ef ... abcdef", 5},
        {"last character wraps to 0", "abcdef", 3, 5, "f ... abcdef", 0},
        {"position beyond a shrunk text restarts", "abcdef", 3, 9, "abcdef", 1},
        {"nothing fits", "abcdef", 0, 2, "cdef", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // scrollText changes the position it is given, so it works on a copy of the case's value.
        std::size_t position = c.position;
        EXPECT_EQ(scrollText(c.text, c.fit, position), c.shown);
        EXPECT_EQ(position, c.nextPosition);
    }
}

}  // namespace
}  // namespace brisquel
