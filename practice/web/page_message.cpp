#include "practice/web/page_message.h"

#include <array>
#include <charconv>

#include "practice/layout.h"

namespace brisquel::practice {

namespace {

// Splits on single spaces into at most three words; nothing when there are more, or when a
// word is empty (leading, trailing or doubled spaces).
std::optional<std::array<std::string_view, 3>> words(std::string_view text, int& count) {
    std::array<std::string_view, 3> out{};
    count = 0;
    for (;;) {
        // Reached after a space behind the third word, so "move 1 2 3" and "move 1 2 " both end
        // here, before out[3] could be written.
        if (count == 3) return std::nullopt;
        const std::size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        if (word.empty()) return std::nullopt;
        out[static_cast<std::size_t>(count++)] = word;
        if (space == std::string_view::npos) return out;
        text.remove_prefix(space + 1);
    }
}

// A plain decimal number of at most nine digits (no sign, no leading plus or space).
std::optional<std::uint32_t> number(std::string_view word) {
    if (word.empty() || word.size() > 9) return std::nullopt;
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars stops at the first non-digit without an error: "12a" gives 12, and only the end
    // check refuses it.
    if (error != std::errc{} || end != word.data() + word.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<PageMessage> parsePageMessage(std::string_view text) {
    if (text.size() > kMaxPageMessageBytes) return std::nullopt;
    int count = 0;
    const auto parts = words(text, count);
    if (!parts) return std::nullopt;
    const std::string_view verb = (*parts)[0];

    PageMessage message;
    if (verb == "leave") {
        if (count != 1) return std::nullopt;
        message.kind = PageMessageKind::Leave;
        return message;
    }
    if (verb == "zoom" || verb == "ack") {
        if (count != 2) return std::nullopt;
        const auto value = number((*parts)[1]);
        if (!value) return std::nullopt;
        message.kind = verb == "zoom" ? PageMessageKind::Zoom : PageMessageKind::Ack;
        message.number = *value;
        return message;
    }
    if (verb == "down" || verb == "up" || verb == "move" || verb == "place") {
        if (count != 3) return std::nullopt;
        const auto x = number((*parts)[1]);
        const auto y = number((*parts)[2]);
        if (!x || !y) return std::nullopt;
        // A place is on the screen, anywhere; the pointer's point is in the game area.
        const bool place = verb == "place";
        if (!place && (*x >= static_cast<std::uint32_t>(kAreaWidth) ||
                       *y >= static_cast<std::uint32_t>(kAreaHeight))) {
            return std::nullopt;
        }
        message.kind = place            ? PageMessageKind::Place
                       : verb == "down" ? PageMessageKind::Down
                       : verb == "up"   ? PageMessageKind::Up
                                        : PageMessageKind::Move;
        message.at = {static_cast<std::int32_t>(*x), static_cast<std::int32_t>(*y)};
        return message;
    }
    return std::nullopt;
}

}  // namespace brisquel::practice
