#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace brisquel {

// One news item of the ticker file.
struct TickerItem {
    std::tm startTime{};  // first moment the item may show (local time)
    std::tm endTime{};    // last moment the item may show
    int seconds = 0;      // one-second ticks after the band appeared that the item stays
    std::string key;      // whom the item is for
    std::string text;
};

// Reads the ticker file: lines cut at every line feed and carriage return, empty lines skipped,
// groups of five lines (start, end, seconds, key, text) appended to `items` in file order; a
// NUL byte ends the text and a last short group is ignored. Returns false when a date-time line
// has neither a space nor a '-' (reading stops there; earlier items stay).
bool parseTickerFile(std::string_view file, std::vector<TickerItem>& items);

// When an item may show, as calendar times; the local zone's rules decide daylight saving.
struct TickerWindow {
    std::int64_t start = 0;
    std::int64_t end = 0;
};
TickerWindow windowOf(const TickerItem& item);

// Fills `out` with the texts of the items due at calendar time `now`: key among `keys` (exact
// case), start <= now <= end, and `elapsed` below the item's seconds; joined by " ... ".
void selectText(const std::vector<TickerItem>& items, const std::vector<std::string>& keys,
                int elapsed, std::int64_t now, std::string& out);
// The same with the items' windows worked out once beforehand: windows[i] is items[i]'s.
void selectText(const std::vector<TickerItem>& items, const std::vector<TickerWindow>& windows,
                const std::vector<std::string>& keys, int elapsed, std::int64_t now,
                std::string& out);

// One scrolling step of a text of which only `fit` leading characters fit into the band:
// returns what to draw and moves `position` on by one character, restarting at the end. The
// start of the text follows its end after " ... ". A text that fits is returned as it is.
std::string scrollText(const std::string& text, std::size_t fit, std::size_t& position);

}  // namespace brisquel
