// A message from the served game's page. Whatever bytes arrive, an accepted message is one the
// page could have sent: written back in the page's own form it is exactly the text received,
// and a pointer's point lies inside the game area.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "practice/layout.h"
#include "practice/web/page_message.h"

namespace {

using brisquel::practice::PageMessage;
using brisquel::practice::PageMessageKind;

std::string written(const PageMessage& m) {
    const std::string point = std::to_string(m.at.x) + " " + std::to_string(m.at.y);
    switch (m.kind) {
        case PageMessageKind::Down:
            return "down " + point;
        case PageMessageKind::Up:
            return "up " + point;
        case PageMessageKind::Move:
            return "move " + point;
        case PageMessageKind::Leave:
            return "leave";
        case PageMessageKind::Zoom:
            return "zoom " + std::to_string(m.number);
        case PageMessageKind::Ack:
            return "ack " + std::to_string(m.number);
        case PageMessageKind::Place:
            return "place " + point;
    }
    return {};
}

bool hasLeadingZero(std::string_view text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        const bool wordStart = i == 0 || text[i - 1] == ' ';
        if (wordStart && text[i] == '0' && text[i + 1] >= '0' && text[i + 1] <= '9') return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto message = brisquel::practice::parsePageMessage(text);
    if (!message) return 0;
    FUZZ_CHECK(text.size() <= brisquel::practice::kMaxPageMessageBytes);
    // Numbers may carry leading zeros; apart from those the text is the page's own form.
    if (!hasLeadingZero(text)) FUZZ_CHECK(written(*message) == text);
    FUZZ_CHECK(brisquel::practice::parsePageMessage(written(*message)) == message);
    const bool pointer = message->kind == PageMessageKind::Down ||
                         message->kind == PageMessageKind::Up ||
                         message->kind == PageMessageKind::Move;
    if (pointer) {
        FUZZ_CHECK(message->at.x >= 0 && message->at.x < brisquel::practice::kAreaWidth);
        FUZZ_CHECK(message->at.y >= 0 && message->at.y < brisquel::practice::kAreaHeight);
    }
    return 0;
}
