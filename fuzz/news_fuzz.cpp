// The news file parser. Raw bytes must parse the same whichever line ends they use; a file
// written from chosen items must give those items back; scrolling a selected text must show
// the text from the scroll position, followed by its start once its end shows.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <vector>

#include "control/news_text.h"
#include "fuzz/fuzz_check.h"

namespace {

using brisquel::TickerItem;

// Compares only the fields a written date carries, down to the minute; a difference in tm_sec,
// tm_wday or tm_isdst goes unnoticed.
bool sameTime(const std::tm& a, const std::tm& b) {
    return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday &&
           a.tm_hour == b.tm_hour && a.tm_min == b.tm_min;
}

bool sameItems(const std::vector<TickerItem>& a, const std::vector<TickerItem>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!sameTime(a[i].startTime, b[i].startTime) || !sameTime(a[i].endTime, b[i].endTime) ||
            a[i].seconds != b[i].seconds || a[i].key != b[i].key || a[i].text != b[i].text) {
            return false;
        }
    }
    return true;
}

// A line of the file's own kind: no line break and no NUL, and not empty.
std::string lineText(FuzzedDataProvider& in) {
    std::string s = in.ConsumeRandomLengthString(40);
    for (char& c : s) {
        if (c == '\n' || c == '\r' || c == '\0') c = ' ';
    }
    // An empty line would be lost among the blank lines checkWrittenItems puts between entries, so
    // one character stands in for it.
    return s.empty() ? "x" : s;
}

struct Stamp {
    int month, day, year, hour, minute;
    bool twelveHour;
};

// The day goes up to 31 whatever the month, so 2/31 can occur; toTm keeps it as drawn, and the
// parser must give it back without normalising it. Braces evaluate left to right, which fixes the
// order the input is used in.
Stamp stamp(FuzzedDataProvider& in) {
    return {in.ConsumeIntegralInRange(1, 12),      in.ConsumeIntegralInRange(1, 31),
            in.ConsumeIntegralInRange(1900, 2200), in.ConsumeIntegralInRange(0, 23),
            in.ConsumeIntegralInRange(0, 59),      in.ConsumeBool()};
}

std::string format(const Stamp& s) {
    std::string date =
        std::to_string(s.month) + "/" + std::to_string(s.day) + "/" + std::to_string(s.year) + " ";
    if (!s.twelveHour) return date + std::to_string(s.hour) + ":" + std::to_string(s.minute);
    // Hour 0 becomes 12 AM, 12 stays 12 PM and 13 becomes 1 PM. Minutes get no leading zero, so
    // five past is written ":5".
    const int hour12 = s.hour % 12 == 0 ? 12 : s.hour % 12;
    return date + std::to_string(hour12) + ":" + std::to_string(s.minute) +
           (s.hour < 12 ? " AM" : " PM");
}

std::tm toTm(const Stamp& s) {
    std::tm t{};
    t.tm_mon = s.month - 1;
    t.tm_mday = s.day;
    t.tm_year = s.year - 1900;
    t.tm_hour = s.hour;
    t.tm_min = s.minute;
    return t;
}

void checkRawFile(const std::string& file) {
    std::vector<TickerItem> items;
    const bool complete = brisquel::parseTickerFile(file, items);
    for (const TickerItem& item : items) {
        // The length 3 is needed: without it the set would end at the NUL and hold only the two
        // line breaks.
        FUZZ_CHECK(item.key.find_first_of(std::string("\r\n\0", 3)) == std::string::npos);
        FUZZ_CHECK(item.text.find_first_of(std::string("\r\n\0", 3)) == std::string::npos);
        FUZZ_CHECK(!item.key.empty() && !item.text.empty());
    }
    std::string windowsEnds;
    for (const char c : file) {
        // A line that already ends in "\r\n" becomes "\r\r\n", and must still parse the same.
        if (c == '\n') windowsEnds += '\r';
        windowsEnds += c;
    }
    std::vector<TickerItem> again;
    // A reading that stops early must stop alike in both forms, with the same items gathered until
    // then.
    FUZZ_CHECK(brisquel::parseTickerFile(windowsEnds, again) == complete);
    FUZZ_CHECK(sameItems(items, again));

    std::string selected;
    brisquel::selectText(items, {"ALL", "x"}, 0, 0, selected);
    brisquel::selectText(items, {"ALL"}, 5, 4102444800, selected);
}

void checkWrittenItems(FuzzedDataProvider& in) {
    std::vector<TickerItem> items;
    std::string file;
    // With no items the file is empty, and the parser must still report a complete reading.
    const int count = in.ConsumeIntegralInRange(0, 4);
    for (int i = 0; i < count; ++i) {
        const Stamp start = stamp(in);
        const Stamp end = stamp(in);
        TickerItem item;
        item.startTime = toTm(start);
        item.endTime = toTm(end);
        item.seconds = in.ConsumeIntegral<int>();
        item.key = lineText(in);
        item.text = lineText(in);
        for (const std::string& line :
             {format(start), format(end), std::to_string(item.seconds), item.key, item.text}) {
            file += line;
            file += in.ConsumeBool() ? "\r\n" : "\n\n";
        }
        items.push_back(item);
    }
    std::vector<TickerItem> parsed;
    // Key and text lines that look like no date are fine; only date lines can stop the reading.
    FUZZ_CHECK(brisquel::parseTickerFile(file, parsed));
    FUZZ_CHECK(sameItems(items, parsed));
}

void checkScrolling(FuzzedDataProvider& in) {
    const std::string text = in.ConsumeRandomLengthString(60);
    const std::size_t fit = in.ConsumeIntegralInRange<std::size_t>(0, 70);
    std::size_t position = in.ConsumeIntegralInRange<std::size_t>(0, 80);
    for (int step = 0; step < 3; ++step) {
        // Taken before the call, because scrollText changes position. A position equal to the
        // text's length is kept and leaves an empty rest.
        const std::size_t from = position > text.size() ? 0 : position;
        const std::string shown = brisquel::scrollText(text, fit, position);
        // An empty text always ends here, so the check on position below never meets a length of
        // zero.
        if (fit >= text.size()) {
            FUZZ_CHECK(shown == text);
            continue;
        }
        const std::string rest = text.substr(from);
        // With "abcdef" and fit 4, position 2 shows "cdef" alone, while position 4 leaves "ef",
        // shorter than fit, and shows "ef ... abcdef".
        FUZZ_CHECK(shown == (rest.size() < fit ? rest + " ... " + text : rest));
        FUZZ_CHECK(position < text.size());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    checkRawFile(std::string(reinterpret_cast<const char*>(data), size));
    // The same bytes are used again from the start; checkScrolling draws first and
    // checkWrittenItems gets what is left.
    FuzzedDataProvider in(data, size);
    checkScrolling(in);
    checkWrittenItems(in);
    return 0;
}
