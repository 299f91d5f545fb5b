#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/geometry.h"

// What the game page sends back to the server: one short text message per pointer event,
// zoom or place report, or frame acknowledgement. Coordinates are canvas pixels but for place.
//   "down X Y"   the primary button went down over the canvas
//   "up X Y"     it went up
//   "move X Y"   the pointer moved over the canvas (for the hover looks)
//   "leave"      the pointer left the canvas
//   "zoom P"     the page's zoom in percent (window.devicePixelRatio x 100)
//   "place X Y"  the top-left corner of the page's view on the screen, in screen pixels
//   "ack N"      frame N has been drawn
namespace brisquel::practice {

enum class PageMessageKind { Down, Up, Move, Leave, Zoom, Ack, Place };

struct PageMessage {
    PageMessageKind kind = PageMessageKind::Leave;
    platform::Point at{};      // Down, Up, Move, Place
    std::uint32_t number = 0;  // Zoom: percent; Ack: frame number
    friend bool operator==(const PageMessage&, const PageMessage&) = default;
};

// Messages longer than this are refused without being read.
inline constexpr std::size_t kMaxPageMessageBytes = 64;

// The message parsed, or nothing when it is too long, of an unknown kind, has missing, extra or
// malformed numbers, or a pointer's point outside the game area.
std::optional<PageMessage> parsePageMessage(std::string_view text);

}  // namespace brisquel::practice
