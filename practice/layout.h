#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/geometry.h"

// Where everything of the practice game lies. The game area is the window's client area; its
// coordinates run from its top-left pixel. Every screen has an origin (the centre of the picture
// that marks the screen) and its elements are placed relative to it. Rectangles are inclusive
// on every side.
namespace brisquel::practice {

using platform::Point;
using platform::Rect;

inline constexpr std::int32_t kAreaWidth = 800;
inline constexpr std::int32_t kAreaHeight = 700;

// The screens in the order a game shows them. Welcome and Tiles are the two looks of screen
// type 1.
enum class Scene {
    Title,
    Welcome,
    MainBoard,
    LetterBonus,
    RoundOver,
    Tiles,
    Summary,
    Trophy,
    EndBox
};

inline constexpr Scene kAllScenes[] = {Scene::Title,       Scene::Welcome,   Scene::MainBoard,
                                       Scene::LetterBonus, Scene::RoundOver, Scene::Tiles,
                                       Scene::Summary,     Scene::Trophy,    Scene::EndBox};

// The screen type number the assistant gives each screen (1 to 8).
int screenTypeOf(Scene scene);
std::string_view sceneName(Scene scene);
// The origin of the screen in game-area coordinates.
Point originOf(Scene scene);

constexpr Rect offset(const Rect& r, Point by) {
    return {r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y};
}
constexpr bool contains(const Rect& r, Point p) {
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}
constexpr bool contains(const Rect& outer, const Rect& inner) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}
// The rectangle of a w x h picture whose centre, as the template search reports it, is `at`.
constexpr Rect centredOn(Point at, std::int32_t w, std::int32_t h) {
    return {at.x - w / 2, at.y - h / 2, at.x - w / 2 + w - 1, at.y - h / 2 + h - 1};
}

// --- clickable buttons, relative to their screen's origin ---
inline constexpr Rect kPlayButton{-6, -15, 112, 16};
inline constexpr Point kGlossAlt{-10, 10};         // centre of the second glossy fragment
inline constexpr Point kWelcomeSquare{-257, 520};  // centre of the gold square of the button
inline constexpr Rect kWelcomeButton{-274, 506, -125, 552};
inline constexpr Rect kTilesButton{-17, -14, 132, 32};
inline constexpr Point kSummarySquare{250, 180};  // centre of the bordered gold square
inline constexpr Rect kSummaryButton{228, 164, 353, 195};
inline constexpr Rect kLetterButton{215, 292, 286, 324};
inline constexpr Rect kRoundOverButton{204, -213, 290, -182};
inline constexpr Rect kUpperButton{347, -8, 422, 37};
inline constexpr Rect kLowerButton{179, 368, 313, 412};
inline constexpr Rect kPlayAgainButton{28, -14, 158, 17};
inline constexpr Rect kTrophyButton{-6, -13, 110, 13};

// The gold tiles of the second look of type 1, centres relative to the origin; the first is the
// origin itself and the left end of the button.
inline constexpr Point kTileCentres[] = {{0, 0}, {80, 17}, {255, 0}, {255, 29}};
inline constexpr std::int32_t kTileSize = 19;

// --- the main board: 10 x 6 cells, cell (col, row) offset by (50 col, 60 row) ---
inline constexpr int kMainColumns = 10;
inline constexpr int kMainRows = 6;
inline constexpr int kMainCells = kMainColumns * kMainRows;
inline constexpr Point kMainPitch{50, 60};
inline constexpr Rect kCardRect{9, -1, 41, 44};
inline constexpr Rect kSlotRect{8, -2, 42, 45};
inline constexpr Rect kFaceRect{12, 4, 28, 15};
inline constexpr Rect kSymbolRect{7, -1, 33, 25};
inline constexpr Rect kEdgeRect{39, 3, 45, 28};
inline constexpr Rect kHighlightBar{39, 2, 41, 41};
inline constexpr Rect kEdgeMark{42, 11, 43, 19};
inline constexpr Point kCardMotif{20, 10};  // centre of a face's large motif: the cell position
inline constexpr Point kCardMotifSmall{30, 33};
inline constexpr Rect kSymbolCut{15, 5, 25, 15};        // 11 x 11 symbol pictures
inline constexpr Rect kSpecialCut{14, 4, 26, 16};       // 13 x 13 special-face picture
inline constexpr Rect kBoardPicture{1, -15, 490, 341};  // what the assistant shows of the board
// The play field inside the board frame, and the outer edge of the frame.
inline constexpr Rect kBoardField{-3, -4, 500, 351};
inline constexpr Rect kBoardFrame{-16, -18, 513, 364};

// Offset of a main-board cell from the board origin.
constexpr Point mainCellOffset(int index) {
    return {kMainPitch.x * (index % kMainColumns), kMainPitch.y * (index / kMainColumns)};
}

// --- the letter board: 8 x 4 cards, card (col, row) offset by (55 col, 68 row) ---
inline constexpr int kLetterColumns = 8;
inline constexpr int kLetterRows = 4;
inline constexpr int kLetterCells = kLetterColumns * kLetterRows;
inline constexpr Point kLetterPitch{55, 68};
inline constexpr Rect kLetterCard{25, 17, 60, 67};     // 36 x 51, the whole cell
inline constexpr Point kLetterCutCorner{2, 2};         // heart pictures are cut from here of a card
inline constexpr Rect kLetterBackCut{11, 18, 25, 32};  // 15 x 15, relative to the card
inline constexpr Rect kLetterStripes{222, 302, 230, 313};  // the striped bar of the button
inline constexpr Rect kLetterField{8, 2, 462, 282};

constexpr Point letterCellOffset(int index) {
    return {kLetterPitch.x * (index % kLetterColumns), kLetterPitch.y * (index / kLetterColumns)};
}

// --- the end-of-game box ---
inline constexpr Rect kEndBar{-3, -13, 3, 13};
inline constexpr Rect kOrangePatch{19, 14, 31, 26};
inline constexpr Rect kNumberField{-192, -177, -98, -118};
inline constexpr Point kScoreAt{-183, -167};   // top-left of the first score digit
inline constexpr Point kTokensAt{-178, -140};  // top-left of the first token digit
inline constexpr int kScoreDigitRows = 13;
inline constexpr int kTokenDigitRows = 9;

// --- the demonstration states the template pictures are cut from ---
// Main board: the cells that show a face-down card, the three wildcards, the special face and
// the mismatched pair with its edge marks.
inline constexpr int kShowcaseBackCell = 0;
inline constexpr int kShowcaseWildCells[] = {1, 2, 3};
inline constexpr int kShowcaseSpecialCell = 4;
inline constexpr int kShowcaseMarkedCell = 5;
// Letter board: hearts ace to queen face up in cells 0 to 11, a face-down card in cell 12.
inline constexpr int kShowcaseLetterBackCell = 12;

// --- other marks ---
inline constexpr Rect kTrophyBar{-6, -13, 5, 13};

// One named rectangle of a screen, relative to that screen's origin; the documentation of the
// practice game lists the same table.
struct Element {
    Scene scene;
    std::string_view name;
    Rect rect;
};
std::span<const Element> elements();

// Where a template picture is cut: from which screen, in which look, and its rectangle relative
// to the origin. Showcase is the screen in a fixed demonstration state with every card kind and
// button on show (see showcaseView); Hover puts the pointer at `pointer`, relative to the origin.
enum class Look { Normal, Hover, Showcase };
struct TemplatePlace {
    int id;
    Scene scene;
    Look look;
    Rect rect;
    Point pointer{};
};
std::span<const TemplatePlace> templatePlaces();
const TemplatePlace* templatePlace(int id);
std::string_view lookName(Look look);

}  // namespace brisquel::practice
