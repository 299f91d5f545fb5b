/*
 * Holds the fixed tables that describe the practice game's screens, their named elements and the
 * places where templates are cut, with the lookups over them. The rectangles are computed at
 * compile time from shared geometry constants, so moving a card or button there moves the entries
 * derived from it. The tables are never changed, and the references, spans and pointers handed out
 * point straight into them, so they stay valid for the whole run and must not be freed.
 */
#include "practice/layout.h"

#include <algorithm>
#include <array>

namespace brisquel::practice {

namespace {

struct SceneInfo {
    Scene scene;
    int type;
    std::string_view name;
    Point origin;
};

// Rows are found by their scene value, not by position, so their order is free. The type does not
// identify a scene: Welcome and Tiles are both type 1.
constexpr std::array<SceneInfo, 9> kScenes = {{
    {Scene::Title, 7, "title", {345, 480}},
    {Scene::Welcome, 1, "welcome", {600, 80}},
    {Scene::MainBoard, 5, "main-board", {154, 150}},
    {Scene::LetterBonus, 3, "letter-bonus", {165, 170}},
    {Scene::RoundOver, 4, "round-over", {180, 470}},
    {Scene::Tiles, 1, "tiles", {270, 260}},
    {Scene::Summary, 2, "summary", {110, 150}},
    {Scene::Trophy, 8, "trophy", {348, 520}},
    {Scene::EndBox, 6, "end-box", {470, 430}},
}};

// The search result is used without a check for the end, so a new Scene value needs its row in
// kScenes before anything asks for its type, name or origin.
const SceneInfo& info(Scene scene) {
    return *std::find_if(kScenes.begin(), kScenes.end(),
                         [scene](const SceneInfo& s) { return s.scene == scene; });
}

// Takes a rectangle given for the board's reference card and shifts it to the chosen cell, so one
// cut serves all the cells.
constexpr Rect mainCut(int cell, const Rect& r) {
    return offset(r, mainCellOffset(cell));
}

// The cuts share one corner relative to their card and differ only in size. Edges are inclusive,
// hence the - 1: a width of 28 covers left to left + 27.
constexpr Rect letterCut(int cell, std::int32_t w, std::int32_t h) {
    const Point card = letterCellOffset(cell);
    const std::int32_t left = kLetterCard.left + card.x + kLetterCutCorner.x;
    const std::int32_t top = kLetterCard.top + card.y + kLetterCutCorner.y;
    return {left, top, left + w - 1, top + h - 1};
}

// Unlike the main board's cuts, kLetterBackCut is measured from the card's own corner, so the
// card's position is added along with the cell's offset.
constexpr Rect letterBackCut() {
    const Point card = letterCellOffset(kShowcaseLetterBackCell);
    return offset(kLetterBackCut, {kLetterCard.left + card.x, kLetterCard.top + card.y});
}

// Halves are dropped, so an even-sized span picks the pixel before its middle: 10 to 13 gives 11.
// The tables use it to put the pointer inside a button.
constexpr Point centreOf(const Rect& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Named because a resting and a hover row both use it, so the two looks are cut from the same
// pixels. With inclusive edges it measures 15 by 7, and kLowerCorner below 11 by 11.
constexpr Rect kUpperBand{352, -4, 366, 2};
constexpr Rect kLowerCorner{179, 368, 189, 378};
constexpr Rect kRoundOverStripes{212, -204, 220, -191};
constexpr Rect kPlayLabel{14, -7, 52, 7};

// A row holds the template's id, scene, look and rectangle; the hover rows add the pointer
// position that brings the look about, the centre of the button concerned. Ids must be unique
// because the first match wins, but they need no order. They cannot be computed from a cell
// either: letter cells 0 to 9 have 211 to 220, while cells 10 and 11 have 222 and 223. The EndBox
// rows spell out their own sizes: 7 by 23 for 998, 6 by 25 for 997 and 7 by 25 for 996.
constexpr TemplatePlace kPlaces[] = {
    {171, Scene::Title, Look::Normal, centredOn({0, 0}, 10, 20)},
    {172, Scene::Title, Look::Normal, kPlayLabel},
    {175, Scene::Title, Look::Hover, kPlayLabel, centreOf(kPlayButton)},
    {989, Scene::Welcome, Look::Normal, centredOn({0, 0}, 13, 15)},
    {990, Scene::Welcome, Look::Normal, centredOn(kGlossAlt, 13, 15)},
    {993, Scene::Welcome, Look::Normal, centredOn(kWelcomeSquare, 19, 19)},
    {994, Scene::Welcome, Look::Hover, centredOn(kWelcomeSquare, 19, 19), centreOf(kWelcomeButton)},
    {995, Scene::Tiles, Look::Normal, centredOn({0, 0}, kTileSize, kTileSize)},
    {991, Scene::Summary, Look::Normal, centredOn({0, 0}, 23, 23)},
    {992, Scene::Summary, Look::Normal, centredOn(kSummarySquare, 33, 28)},
    {157, Scene::MainBoard, Look::Normal, centredOn({0, 0}, 17, 17)},
    {189, Scene::MainBoard, Look::Showcase, mainCut(kShowcaseBackCell, kSymbolCut)},
    {184, Scene::MainBoard, Look::Showcase, mainCut(kShowcaseWildCells[0], kSymbolCut)},
    {195, Scene::MainBoard, Look::Showcase, mainCut(kShowcaseWildCells[1], kSymbolCut)},
    {198, Scene::MainBoard, Look::Showcase, mainCut(kShowcaseWildCells[2], kSymbolCut)},
    {201, Scene::MainBoard, Look::Showcase, mainCut(kShowcaseSpecialCell, kSpecialCut)},
    {224, Scene::MainBoard, Look::Showcase, mainCut(kShowcaseMarkedCell, kEdgeMark)},
    {179, Scene::MainBoard, Look::Showcase, kUpperBand},
    {180, Scene::MainBoard, Look::Hover, kUpperBand, centreOf(kUpperButton)},
    {196, Scene::MainBoard, Look::Showcase, kLowerCorner},
    {197, Scene::MainBoard, Look::Hover, kLowerCorner, centreOf(kLowerButton)},
    {207, Scene::LetterBonus, Look::Normal, centredOn({0, 0}, 17, 17)},
    {210, Scene::LetterBonus, Look::Showcase, letterBackCut()},
    {211, Scene::LetterBonus, Look::Showcase, letterCut(0, 28, 32)},
    {212, Scene::LetterBonus, Look::Showcase, letterCut(1, 25, 41)},
    {213, Scene::LetterBonus, Look::Showcase, letterCut(2, 26, 47)},
    {214, Scene::LetterBonus, Look::Showcase, letterCut(3, 28, 40)},
    {215, Scene::LetterBonus, Look::Showcase, letterCut(4, 27, 42)},
    {216, Scene::LetterBonus, Look::Showcase, letterCut(5, 30, 42)},
    {217, Scene::LetterBonus, Look::Showcase, letterCut(6, 25, 43)},
    {218, Scene::LetterBonus, Look::Showcase, letterCut(7, 25, 38)},
    {219, Scene::LetterBonus, Look::Showcase, letterCut(8, 29, 42)},
    {220, Scene::LetterBonus, Look::Showcase, letterCut(9, 27, 41)},
    {222, Scene::LetterBonus, Look::Showcase, letterCut(10, 19, 33)},
    {223, Scene::LetterBonus, Look::Showcase, letterCut(11, 24, 35)},
    {208, Scene::LetterBonus, Look::Showcase, kLetterStripes},
    {209, Scene::LetterBonus, Look::Hover, kLetterStripes, centreOf(kLetterButton)},
    {176, Scene::RoundOver, Look::Normal, centredOn({0, 0}, 23, 23)},
    {177, Scene::RoundOver, Look::Normal, kRoundOverStripes},
    {178, Scene::RoundOver, Look::Hover, kRoundOverStripes, centreOf(kRoundOverButton)},
    {998, Scene::EndBox, Look::Normal, {-3, -11, 3, 11}},
    {997, Scene::EndBox, Look::Hover, {-3, -12, 2, 12}, centreOf(kPlayAgainButton)},
    {996, Scene::EndBox, Look::Normal, {-3, -12, 3, 12}},
    {173, Scene::Trophy, Look::Normal, kTrophyBar},
    {174, Scene::Trophy, Look::Hover, kTrophyBar, centreOf(kTrophyButton)},
};

// A name is unique only within its scene: "card" occurs on both boards and "next-button" on
// RoundOver and Trophy, so a lookup must compare both. A scene's rows need not be adjacent, as the
// last Trophy row shows.
constexpr Element kElements[] = {
    {Scene::Title, "play-button", kPlayButton},
    {Scene::Welcome, "start-button", kWelcomeButton},
    {Scene::MainBoard, "card", kCardRect},
    {Scene::MainBoard, "card-face", kFaceRect},
    {Scene::MainBoard, "card-symbol", kSymbolRect},
    {Scene::MainBoard, "card-edge", kEdgeRect},
    {Scene::MainBoard, "highlight-bar", kHighlightBar},
    {Scene::MainBoard, "edge-mark", kEdgeMark},
    {Scene::MainBoard, "board-picture", kBoardPicture},
    {Scene::MainBoard, "upper-button", kUpperButton},
    {Scene::MainBoard, "lower-button", kLowerButton},
    {Scene::LetterBonus, "card", kLetterCard},
    {Scene::LetterBonus, "back-button", kLetterButton},
    {Scene::RoundOver, "next-button", kRoundOverButton},
    {Scene::Tiles, "collect-button", kTilesButton},
    {Scene::Summary, "continue-button", kSummaryButton},
    {Scene::Trophy, "next-button", kTrophyButton},
    {Scene::EndBox, "bar", kEndBar},
    {Scene::EndBox, "play-again-button", kPlayAgainButton},
    {Scene::EndBox, "orange-patch", kOrangePatch},
    {Scene::EndBox, "number-field", kNumberField},
    {Scene::Trophy, "yellow-bar", kTrophyBar},
};

}  // namespace

int screenTypeOf(Scene scene) {
    return info(scene).type;
}
// The view refers to a string literal, so callers may keep it without copying.
std::string_view sceneName(Scene scene) {
    return info(scene).name;
}
Point originOf(Scene scene) {
    return info(scene).origin;
}

std::span<const Element> elements() {
    return kElements;
}
std::span<const TemplatePlace> templatePlaces() {
    return kPlaces;
}

// A linear search, enough for a table this small. An unknown id gives null, so callers must check
// before using the result.
const TemplatePlace* templatePlace(int id) {
    const auto places = templatePlaces();
    const auto it = std::find_if(places.begin(), places.end(),
                                 [id](const TemplatePlace& p) { return p.id == id; });
    return it == places.end() ? nullptr : &*it;
}

std::string_view lookName(Look look) {
    switch (look) {
        case Look::Normal:
            return "normal";
        case Look::Hover:
            return "hover";
        case Look::Showcase:
            return "showcase";
    }
    // A value outside the enumeration is reported as the normal look.
    return "normal";
}

}  // namespace brisquel::practice
