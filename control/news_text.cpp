#include "control/news_text.h"

#include <climits>

namespace brisquel {
namespace {

constexpr std::string_view kSeparator = " ... ";

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Reads a decimal integer at `pos` the way "%d" does: leading blanks, an optional sign, then
// digits. Values beyond int are clamped. Returns false, leaving `pos`, when no digit follows.
bool readInt(std::string_view s, std::size_t& pos, int& value) {
    std::size_t i = pos;
    while (i < s.size() && isBlank(s[i])) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    if (i >= s.size() || s[i] < '0' || s[i] > '9') return false;
    long long magnitude = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        if (magnitude <= static_cast<long long>(INT_MAX) + 1)
            magnitude = magnitude * 10 + (s[i] - '0');
    }
    if (negative) {
        value = magnitude > static_cast<long long>(INT_MAX) + 1 ? INT_MIN
                                                                : static_cast<int>(-magnitude);
    } else {
        value = magnitude > INT_MAX ? INT_MAX : static_cast<int>(magnitude);
    }
    pos = i;
    return true;
}

// Reads "a<sep>b" into a and b, stopping at the first field that cannot be read; fields not
// read keep their values.
void readPair(std::string_view s, std::size_t& pos, char sep, int& a, int& b) {
    if (!readInt(s, pos, a)) return;
    if (pos >= s.size() || s[pos] != sep) return;
    ++pos;
    readInt(s, pos, b);
}

// value + delta, held within int: the file's numbers may be anything.
int shifted(int value, int delta) {
    const long long sum = static_cast<long long>(value) + delta;
    return sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

// A date-time line: "month/day/year", a space (or, without one, a '-'), then "hour:minute",
// optionally followed by AM or PM. Fields that cannot be read stay 0.
bool readDateTime(std::string_view line, std::tm& out) {
    out = std::tm{};
    int month = 0, day = 0, year = 0;
    std::size_t pos = 0;
    readPair(line, pos, '/', month, day);
    if (pos < line.size() && line[pos] == '/') {
        ++pos;
        readInt(line, pos, year);
    }
    std::size_t timeStart = line.find(' ');
    if (timeStart == std::string_view::npos) timeStart = line.find('-');
    if (timeStart == std::string_view::npos) return false;
    while (timeStart < line.size() && (line[timeStart] == ' ' || line[timeStart] == '-')) {
        ++timeStart;
    }
    int hour = 0, minute = 0;
    std::size_t timePos = timeStart;
    readPair(line, timePos, ':', hour, minute);

    // The first 'M' from the start of the time decides: "PM" moves 1 to 11 o'clock into the
    // afternoon; 12 AM is midnight and 12 PM stays noon.
    const std::size_t m = line.find('M', timeStart);
    if (m != std::string_view::npos && m > 0) {
        if (line[m - 1] == 'P' && hour >= 1 && hour <= 11) hour += 12;
        if (line[m - 1] == 'A' && hour == 12) hour = 0;
    }
    out.tm_mon = shifted(month, -1);
    out.tm_mday = day;
    out.tm_year = shifted(year, -1900);
    out.tm_hour = hour;
    out.tm_min = minute;
    return true;
}

int readSeconds(std::string_view line) {
    int value = 0;
    std::size_t pos = 0;
    return readInt(line, pos, value) ? value : 0;
}

std::vector<std::string_view> nonEmptyLines(std::string_view file) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= file.size(); ++i) {
        if (i == file.size() || file[i] == '\n' || file[i] == '\r') {
            if (i > start) lines.push_back(file.substr(start, i - start));
            start = i + 1;
        }
    }
    return lines;
}

// Local wall-clock time to calendar time; the zone's rules decide daylight saving.
std::int64_t toCalendar(std::tm t) {
    t.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&t));
}

bool isDue(const TickerItem& item, const TickerWindow& window, const std::vector<std::string>& keys,
           int elapsed, std::int64_t now) {
    bool known = false;
    for (const auto& key : keys) known = known || key == item.key;
    return known && now - window.start >= 0 && window.end - now >= 0 && elapsed < item.seconds;
}

}  // namespace

bool parseTickerFile(std::string_view file, std::vector<TickerItem>& items) {
    const std::size_t nul = file.find('\0');
    if (nul != std::string_view::npos) file = file.substr(0, nul);
    const auto lines = nonEmptyLines(file);
    for (std::size_t i = 0; i + 5 <= lines.size(); i += 5) {
        TickerItem item;
        if (!readDateTime(lines[i], item.startTime)) return false;
        if (!readDateTime(lines[i + 1], item.endTime)) return false;
        item.seconds = readSeconds(lines[i + 2]);
        item.key = std::string(lines[i + 3]);
        item.text = std::string(lines[i + 4]);
        items.push_back(std::move(item));
    }
    return true;
}

TickerWindow windowOf(const TickerItem& item) {
    return {toCalendar(item.startTime), toCalendar(item.endTime)};
}

void selectText(const std::vector<TickerItem>& items, const std::vector<std::string>& keys,
                int elapsed, std::int64_t now, std::string& out) {
    std::vector<TickerWindow> windows;
    windows.reserve(items.size());
    for (const auto& item : items) windows.push_back(windowOf(item));
    selectText(items, windows, keys, elapsed, now, out);
}

void selectText(const std::vector<TickerItem>& items, const std::vector<TickerWindow>& windows,
                const std::vector<std::string>& keys, int elapsed, std::int64_t now,
                std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < items.size() && i < windows.size(); ++i) {
        if (!isDue(items[i], windows[i], keys, elapsed, now)) continue;
        if (!out.empty()) out += kSeparator;
        out += items[i].text;
    }
}

std::string scrollText(const std::string& text, std::size_t fit, std::size_t& position) {
    if (fit >= text.size()) return text;
    if (position > text.size()) position = 0;
    std::string shown = text.substr(position);
    if (shown.size() < fit) {
        shown += kSeparator;
        shown += text;
    }
    if (++position >= text.size()) position = 0;
    return shown;
}

}  // namespace brisquel
