#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "practice/perfect_player.h"
#include "practice/practice_game.h"
#include "practice/template_cuts.h"
#include "screen/matching.h"
#include "screen_states.h"
#include "window_picture.h"

namespace brisquel::practice::testing {
namespace {

// How the screen reading looks for each button: where, with what, and which rectangle it then
// clicks in (the region, or a rectangle around the picture found).
struct Reader {
    int position;
    Scene scene;
    std::vector<int> ids;
    int tolerance;
    int percent;
    Rect region;                 // relative to the origin
    std::optional<Rect> narrow;  // relative to the centre found
    Rect button;                 // the game's clickable rectangle, relative to the origin
};

const std::vector<Reader>& readers() {
    static const std::vector<Reader> all = {
        {0, Scene::Title, {172, 175}, 25, 0, {1, -13, 76, 14}, {}, kPlayButton},
        {1,
         Scene::Welcome,
         {993, 994},
         40,
         10,
         {-464, 478, -89, 575},
         Rect{-15, -12, 130, 30},
         kWelcomeButton},
        {2,
         Scene::Summary,
         {992},
         25,
         0,
         {90, 117, 310, 209},
         Rect{-20, -13, 101, 12},
         kSummaryButton},
        {3, Scene::LetterBonus, {208, 209}, 25, 0, {219, 296, 282, 320}, {}, kLetterButton},
        {4, Scene::MainBoard, {179, 180}, 25, 0, {349, -6, 420, 35}, {}, kUpperButton},
        {5, Scene::RoundOver, {177, 178}, 25, 0, {208, -209, 268, -186}, {}, kRoundOverButton},
        {6,
         Scene::Trophy,
         {173, 174},
         25,
         0,
         {-24, -21, 96, 24},
         Rect{-5, -9, 78, 11},
         kTrophyButton},
        {7,
         Scene::EndBox,
         {998, 997, 996},
         35,
         0,
         {-82, -66, 216, 86},
         Rect{30, -12, 152, 15},
         kPlayAgainButton},
        {8, Scene::MainBoard, {196, 197}, 25, 0, {179, 368, 313, 412}, {}, kLowerButton},
    };
    return all;
}

bool endBoxColours(Point at) {
    const int x = at.x, y = at.y;
    const Rect band{x + 35, y - 8, x + 140, y + 10};
    return (screen::countColourInRegion(kGameWindow, 0x212121, band, 5) >= 50 ||
            screen::countColourInRegion(kGameWindow, 0x000000, band, 5) >= 50) &&
           (screen::countColourInRegion(kGameWindow, 0x0096FF, {x + 20, y + 12, x + 30, y + 28},
                                        35) >= 10 ||
            screen::countColourInRegion(kGameWindow, 0x0096FF, {x + 20, y - 23, x + 30, y - 7},
                                        35) >= 10);
}

// The first of the reader's pictures found in a region (window coordinates), as the reader
// searches them.
std::optional<Point> search(const Reader& r, const Rect& region) {
    screen::matchTolerance = r.tolerance;
    std::optional<Point> hit;
    for (int id : r.ids) {
        Point at;
        const bool found = r.percent > 0
                               ? screen::findTemplateFuzzy(kGameWindow, id, at, region, r.percent)
                               : screen::findTemplate(kGameWindow, id, at, region);
        if (found) {
            if (r.position != 7 || endBoxColours(at)) hit = at;
            break;
        }
    }
    screen::matchTolerance = 0;
    return hit;
}

Point centreOfPlace(int id) {
    const TemplatePlace* p = templatePlace(id);
    const Rect r = offset(p->rect, originOf(p->scene));
    return {r.left + (r.right - r.left + 1) / 2, r.top + (r.bottom - r.top + 1) / 2};
}

// Where the reader's click lands: x in left..right-1, y in top..bottom-1 of its rectangle.
Rect clickArea(const Reader& r, const WindowPicture& picture, Point found) {
    const Rect click = r.narrow ? offset(*r.narrow, found) : picture.fromOrigin(r.scene, r.region);
    return {click.left, click.top, click.right - 1, click.bottom - 1};
}

TEST(PracticeButtons, EachReaderFindsItsButtonAndClicksInsideIt) {
    for (const Reader& r : readers()) {
        for (bool hover : {false, true}) {
            GameView view = showcaseView(r.scene);
            if (hover) view.pointer = buttonPoint(r.scene, r.button);
            for (const Framing& framing : kFramings) {
                SCOPED_TRACE("position " + std::to_string(r.position) + (hover ? " hovered" : "") +
                             ", frame top " + std::to_string(framing.area.y));
                WindowPicture picture(view, framing);
                const auto found = search(r, picture.fromOrigin(r.scene, r.region));
                ASSERT_TRUE(found.has_value());
                EXPECT_EQ(*found, picture.toWindow(centreOfPlace(r.ids.front())));
                EXPECT_TRUE(
                    contains(picture.fromOrigin(r.scene, r.button), clickArea(r, picture, *found)));
            }
        }
    }
}

TEST(PracticeButtons, TheGoldTileButtonIsFoundNextToTheOrigin) {
    const Reader& r = readers()[1];
    for (const Framing& framing : kFramings) {
        WindowPicture picture(showcaseView(Scene::Tiles), framing);
        EXPECT_FALSE(search(r, picture.fromOrigin(Scene::Tiles, r.region)).has_value());
        const auto found = search(r, picture.fromOrigin(Scene::Tiles, {-20, -20, 20, 20}));
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(*found, picture.originInWindow(Scene::Tiles));
        EXPECT_TRUE(contains(picture.fromOrigin(Scene::Tiles, kTilesButton),
                             clickArea(r, picture, *found)));
    }
}

TEST(PracticeButtons, HiddenButtonsAreNotFound) {
    GameView board = dealtBoard(4);
    GameView faces = showcaseView(Scene::MainBoard);
    for (int i = 0; i < kMainCells; ++i) {
        faces.board.cells[static_cast<std::size_t>(i)] = {.face = i % kOrdinaryFaces,
                                                          .faceUp = true};
    }
    faces.board.upperButton = faces.board.lowerButton = false;
    GameView letters = letterBoardShowing(6);
    GameView hidden = letters;
    for (LetterCell& c : hidden.letters.cells) c.faceUp = false;
    hidden.letters.phase = BonusPhase::Play;
    const struct {
        const char* name;
        GameView view;
        int position;
    } cases[] = {
        {"dealt board, upper", board, 4}, {"dealt board, lower", board, 8},
        {"faces up, upper", faces, 4},    {"faces up, lower", faces, 8},
        {"letters showing", letters, 3},  {"letters hidden", hidden, 3},
    };
    for (const auto& c : cases) {
        const Reader& r = readers()[static_cast<std::size_t>(c.position)];
        WindowPicture picture(c.view, kBareFraming);
        EXPECT_FALSE(search(r, picture.fromOrigin(r.scene, r.region)).has_value()) << c.name;
    }
}

// The game itself takes a press anywhere the assistant may click for a button.
TEST(PracticeButtons, PressesAtTheCornersOfEveryClickRectangleHitTheButton) {
    for (const Reader& r : readers()) {
        PracticeGame game({.seed = 9, .memorizeMs = 500});
        std::uint32_t now = 0;
        const auto showing = [&] {
            const GameView& v = game.view();
            if (v.scene != r.scene) return false;
            if (r.position == 4) return v.board.upperButton;
            if (r.position == 8) return v.board.lowerButton;
            return r.position != 3 || v.letters.phase == BonusPhase::Done;
        };
        while (!showing()) {
            now += 100;
            game.tick(now);
            if (auto move = perfectMove(game.view())) game.click(*move, now);
        }
        WindowPicture picture(game.view(), kBareFraming);
        const auto found = search(r, picture.fromOrigin(r.scene, r.region));
        ASSERT_TRUE(found.has_value()) << r.position;
        const Rect area = clickArea(r, picture, *found);
        for (Point corner : {Point{area.left, area.top}, Point{area.right, area.top},
                             Point{area.left, area.bottom}, Point{area.right, area.bottom}}) {
            PracticeGame copy = game;
            copy.takeEvents();
            copy.click(corner, now);
            ASSERT_FALSE(copy.events().empty());
            EXPECT_EQ(copy.events().front().kind, EventKind::Button)
                << "position " << r.position << " at " << corner.x << "," << corner.y;
        }
    }
}

}  // namespace
}  // namespace brisquel::practice::testing
