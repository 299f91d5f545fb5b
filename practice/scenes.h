#pragma once

#include <functional>

#include "practice/canvas.h"
#include "practice/game_view.h"

// One drawing function per screen; each paints the whole game area.
namespace brisquel::practice {

void drawTitle(Canvas& c, const GameView& v);
void drawWelcome(Canvas& c, const GameView& v);
void drawTiles(Canvas& c, const GameView& v);
void drawSummary(Canvas& c, const GameView& v);
void drawMainBoard(Canvas& c, const GameView& v);
void drawLetterBonus(Canvas& c, const GameView& v);
void drawRoundOver(Canvas& c, const GameView& v);
void drawTrophy(Canvas& c, const GameView& v);
void drawEndBox(Canvas& c, const GameView& v);

// Whether the pointer rests on the button, a rectangle relative to the screen's origin.
bool hovered(const GameView& v, const Rect& button);
constexpr Rect inset(const Rect& r, int by) {
    return {r.left + by, r.top + by, r.right - by, r.bottom - by};
}
inline constexpr Rect kWholeArea{0, 0, kAreaWidth - 1, kAreaHeight - 1};

// Colours that several screens draw text in.
inline constexpr ColorRef kWhite = rgb(255, 255, 255);
inline constexpr ColorRef kGoldText = rgb(250, 204, 64);

// The part of a screen that never changes: the whole area in a vertical gradient from `top` to
// `bottom`, then what `paint` adds. The screens draw it once and keep it.
platform::Bitmap backgroundLayer(ColorRef top, ColorRef bottom,
                                 const std::function<void(Canvas&)>& paint);

// A bevelled gold square of kTileSize, centred on `at`.
struct GoldLook {
    ColorRef body;
    ColorRef light;
    ColorRef dark;
};
inline constexpr GoldLook kTileGold{rgb(232, 180, 40), rgb(255, 228, 122), rgb(166, 118, 18)};
inline constexpr GoldLook kButtonGold{rgb(232, 150, 40), rgb(255, 198, 122), rgb(166, 88, 18)};
inline constexpr GoldLook kButtonGoldHover{rgb(250, 216, 140), rgb(255, 242, 206),
                                           rgb(204, 162, 84)};
void goldSquare(Canvas& c, Point at, const GoldLook& look);

// A dark-edged rounded panel with a lighter inside.
void panel(Canvas& c, const Rect& r, int radius, ColorRef edge, ColorRef inside);

}  // namespace brisquel::practice
