/*
 * Paints the button faces, either from a picture id or straight from a label and a state. An id is
 * looked up in a constant table that gives both; the state then picks a set of colours, and the
 * plate, rim, bevels, corners and text are painted in that order, later steps covering earlier
 * ones. Nothing is kept between calls, so each one builds a new bitmap.
 */
#include <array>
#include <string_view>

#include "resources/art/art.h"
#include "resources/art/draw.h"
#include "resources/art/palette.h"
#include "resources/art/pixel_font.h"

namespace brisquel::art {

using platform::Bitmap;
using platform::ColorRef;
using platform::rgb;

namespace {

// coloursOf fills these fields by position and they all have one type, so reordering them would
// swap colours without a compile error.
struct FaceColours {
    ColorRef top, bottom;         // the plate fades from top to bottom
    ColorRef light, dark;         // the bevel: light on the top-left, dark on the bottom-right
    ColorRef outline;             // the one-pixel rim
    ColorRef label, labelShadow;  // the label and the lighter line it is engraved with
};

FaceColours coloursOf(FaceState state) {
    switch (state) {
        case FaceState::Hover:
            return {rgb(255, 238, 170), rgb(232, 188, 92), rgb(255, 250, 220), rgb(176, 128, 40),
                    rgb(92, 62, 12),    rgb(104, 68, 8),   rgb(255, 246, 200)};
        // The light and dark roles are reversed here: the bevel's top-left is the darker colour
        // and the plate brightens downwards, so the face looks pushed in.
        case FaceState::Pressed:
            return {rgb(200, 148, 46), rgb(236, 196, 104), rgb(138, 94, 20),  rgb(255, 236, 172),
                    rgb(92, 62, 12),   rgb(96, 62, 6),     rgb(236, 200, 112)};
        case FaceState::Disabled:
            return {rgb(220, 220, 220), rgb(178, 178, 178), rgb(244, 244, 244), rgb(130, 130, 130),
                    rgb(104, 104, 104), rgb(142, 142, 142), rgb(236, 236, 236)};
        // Leaves the switch for the return below it, which also gives any value outside the enum
        // the normal colours.
        case FaceState::Normal:
            break;
    }
    return {rgb(248, 218, 128), rgb(206, 152, 48), rgb(255, 240, 184), rgb(150, 104, 24),
            rgb(92, 62, 12),    rgb(104, 68, 8),   rgb(255, 232, 160)};
}

struct FaceId {
    int id;
    const char* label;
    FaceState state;
};

// Ids 156 to 158 are absent because no face has them: drawArtPictures takes the skin from 156 and
// the hint marker from 158.
constexpr std::array<FaceId, 24> kFaces{{
    {138, "Collapse", FaceState::Normal},    {139, "Collapse", FaceState::Hover},
    {140, "Collapse", FaceState::Pressed},   {141, "Expand", FaceState::Normal},
    {142, "Expand", FaceState::Hover},       {143, "Expand", FaceState::Pressed},
    {144, "Play Hint", FaceState::Normal},   {145, "Play Hint", FaceState::Hover},
    {146, "Play Hint", FaceState::Pressed},  {147, "Show Hint", FaceState::Normal},
    {148, "Show Hint", FaceState::Hover},    {149, "Show Hint", FaceState::Pressed},
    {150, "Autoplay", FaceState::Normal},    {151, "Autoplay", FaceState::Hover},
    {152, "Autoplay", FaceState::Pressed},   {153, "Stop", FaceState::Normal},
    {154, "Stop", FaceState::Hover},         {155, "Stop", FaceState::Pressed},
    {159, "Stop", FaceState::Disabled},      {160, "Collapse", FaceState::Disabled},
    {161, "Expand", FaceState::Disabled},    {162, "Play Hint", FaceState::Disabled},
    {163, "Show Hint", FaceState::Disabled}, {164, "Autoplay", FaceState::Disabled},
}};

}  // namespace

Bitmap drawButtonFace(const char* label, FaceState state) {
    const FaceColours c = coloursOf(state);
    const bool pressed = state == FaceState::Pressed;
    Bitmap face(kFaceWidth, kFaceHeight);
    constexpr int kRight = kFaceWidth - 1;
    constexpr int kBottom = kFaceHeight - 1;
    fillRowsFading(face, {1, 1, kRight - 1, kBottom - 1}, c.top, c.bottom);
    drawEdge(face, {0, 0, kRight, kBottom}, c.outline, c.outline);
    drawEdge(face, {1, 1, kRight - 1, kBottom - 1}, c.light, c.dark);
    // A second, softer bevel ring, halfway between the outer bevel and the plate's end colours,
    // eases the step from edge to plate.
    drawEdge(face, {2, 2, kRight - 2, kBottom - 2}, mix(c.light, c.top, 1, 2),
             mix(c.dark, c.bottom, 1, 2));
    // Round the corners a little by softening the rim where the edges meet.
    const ColorRef corner = mix(c.outline, c.bottom, 1, 2);
    for (const auto& [x, y] : {std::pair{0, 0}, {kRight, 0}, {0, kBottom}, {kRight, kBottom}})
        face.setColor(x, y, corner);

    const TextStyle style{.bold = true, .italic = true};
    const int shift = pressed ? 1 : 0;
    // The pressed label moves one pixel right and down with the plate. For the row, (30 - 7) / 2
    // gives 11, or 12 when pressed.
    const int x = (kFaceWidth - textWidth(label, style)) / 2 + shift;
    const int y = (kFaceHeight - kCapHeight) / 2 + shift;
    // The shadow goes first, one pixel down and right, so the label drawn next covers it where
    // they overlap.
    drawText(face, x + 1, y + 1, label, c.labelShadow, style);
    drawText(face, x, y, label, c.label, style);
    return face;
}

Bitmap drawButtonFace(int id) {
    for (const FaceId& f : kFaces)
        if (f.id == id) return drawButtonFace(f.label, f.state);
    return {};
}

}  // namespace brisquel::art
