#pragma once

#include <array>

#include "control/view.h"
#include "platform/geometry.h"

// Where everything lies in the main window, in client pixels, and which pictures its buttons
// show: every window of the program lays itself out from here, so they all look alike.
namespace brisquel::layout {

// The client area: the skin's size.
inline constexpr int kClientWidth = 227;
inline constexpr int kClientHeight = 328;
// The collapsed window shows the skin from this row on; the buttons move up by as much.
inline constexpr int kCollapseOffset = 232;

// Right and bottom one past the last pixel.
inline constexpr platform::Rect kDisplayPanel{8, 11, 220, 188};
inline constexpr platform::Rect kNewsBand{kClientWidth - 75, kClientHeight - 17, kClientWidth - 4,
                                          kClientHeight - 3};
inline constexpr int kButtonWidth = 92;
inline constexpr int kButtonHeight = 30;
inline constexpr platform::Point kShowHintButton{15, 234};
inline constexpr platform::Point kPlayHintButton{15, 268};
inline constexpr platform::Point kAutoPlayButton{120, 234};
inline constexpr platform::Point kCollapseButton{120, 268};

// The text slots of a client area of the given size (they follow the window's size).
constexpr std::array<platform::Rect, kTextSlotCount> textSlots(int w, int h) {
    return {{
        {9, h - 19, w - 75, h - 2},            // status line
        {w - 59, h - 19, w, h - 4},            // elapsed time
        {w - 218, h - 138, w - 116, h - 125},  // games
        {w - 115, h - 138, w - 5, h - 125},    // high score
        {w - 218, h - 125, w - 5, h - 110},    // tokens
    }};
}

// The four pictures of a picture button, by resource id.
struct ButtonFaces {
    int normal;
    int hover;
    int pressed;
    int disabled;
};
inline constexpr ButtonFaces kAutoPlayFaces{150, 151, 152, 164};
inline constexpr ButtonFaces kStopFaces{153, 154, 155, 159};
inline constexpr ButtonFaces kPlayHintFaces{144, 145, 146, 162};
inline constexpr ButtonFaces kShowHintFaces{147, 148, 149, 163};
inline constexpr ButtonFaces kCollapseFaces{138, 139, 140, 160};
inline constexpr ButtonFaces kExpandFaces{141, 142, 143, 161};

}  // namespace brisquel::layout
