/*
 * Renders views of the practice game into pictures and checks that the screen reading finds each
 * button there and clicks only where the game accepts a press. A test builds a GameView, draws it
 * as a WindowPicture, wraps that in a LocatedScreen and asks readClickArea for the click range.
 * The range is then compared with the game's own rectangle, moved into picture coordinates by
 * fromOrigin, or pressed corner by corner in a running game. Buttons that are not drawn must give
 * no range at all.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "practice/perfect_player.h"
#include "practice/practice_game.h"
#include "practice/template_cuts.h"
#include "screen_states.h"
#include "window_picture.h"

namespace brisquel::practice::testing {
namespace {

// Each element of the screen status that is a button: the screen it shows on and the game's
// clickable rectangle, relative to the origin.
struct Reader {
    // Index into the regions of the located screen. It also equals the row's index in kReaders.
    int position;
    Scene scene;
    Rect button;
};
// Keep the rows in order of position, because HiddenButtonsAreNotFound looks them up with
// kReaders[position]. The main board has two rows, 4 for its upper button and 8 for its lower one.
constexpr Reader kReaders[] = {
    {0, Scene::Title, kPlayButton},      {1, Scene::Welcome, kWelcomeButton},
    {2, Scene::Summary, kSummaryButton}, {3, Scene::LetterBonus, kLetterButton},
    {4, Scene::MainBoard, kUpperButton}, {5, Scene::RoundOver, kRoundOverButton},
    {6, Scene::Trophy, kTrophyButton},   {7, Scene::EndBox, kPlayAgainButton},
    {8, Scene::MainBoard, kLowerButton},
};

// Reads the element with the screen reading's own reader; where its click then lands (x in
// left..right-1, y in top..bottom-1 of the element's region), or nothing when it is not found.
std::optional<Rect> readClickArea(LocatedScreen& screen, int position) {
    if (screen.readElement(position) != 'X') return std::nullopt;
    const Rect& r = screen.regions[static_cast<std::size_t>(position)];
    // A region from 10 to 50 gives 10..49, so the four corners of the result are themselves points
    // that may be clicked.
    return Rect{r.left, r.top, r.right - 1, r.bottom - 1};
}

TEST(PracticeButtons, EachReaderFindsItsButtonAndClicksInsideIt) {
    for (const Reader& r : kReaders) {
        for (bool hover : {false, true}) {
            GameView view = showcaseView(r.scene);
            // The pointer on the button gives its hovered look, which must be found just like the
            // plain one.
            if (hover) view.pointer = buttonPoint(r.scene, r.button);
            for (const Framing& framing : kFramings) {
                SCOPED_TRACE("position " + std::to_string(r.position) + (hover ? " hovered" : "") +
                             ", frame top " + std::to_string(framing.area.y));
                WindowPicture picture(view, framing);
                LocatedScreen screen(picture, r.scene);
                const auto area = readClickArea(screen, r.position);
                ASSERT_TRUE(area.has_value());
                EXPECT_TRUE(contains(picture.fromOrigin(r.scene, r.button), *area));
            }
        }
    }
}

// On the gold-tile screen the location leaves the welcome button's region around the origin.
TEST(PracticeButtons, TheGoldTileButtonIsFoundNextToTheOrigin) {
    for (const Framing& framing : kFramings) {
        WindowPicture picture(showcaseView(Scene::Tiles), framing);
        LocatedScreen screen(picture, Scene::Tiles);
        // Position 1 is the welcome button's reader; with its usual region it must miss the
        // gold-tile button.
        EXPECT_FALSE(readClickArea(screen, 1).has_value());
        screen.regions[1] = picture.fromOrigin(Scene::Tiles, {-20, -20, 20, 20});
        const auto area = readClickArea(screen, 1);
        ASSERT_TRUE(area.has_value());
        EXPECT_TRUE(contains(picture.fromOrigin(Scene::Tiles, kTilesButton), *area));
    }
}

TEST(PracticeButtons, HiddenButtonsAreNotFound) {
    GameView board = dealtBoard(4);
    GameView faces = showcaseView(Scene::MainBoard);
    for (int i = 0; i < kMainCells; ++i) {
        // The faces repeat in turn over the board, and the members not named here fall back to
        // their defaults.
        faces.board.cells[static_cast<std::size_t>(i)] = {.face = i % kOrdinaryFaces,
                                                          .faceUp = true};
    }
    // The showcase view may draw both buttons, so they are switched off to leave only cards in
    // their places.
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
        const Reader& r = kReaders[c.position];
        WindowPicture picture(c.view, kBareFraming);
        LocatedScreen screen(picture, r.scene);
        EXPECT_FALSE(readClickArea(screen, c.position).has_value()) << c.name;
    }
}

// The game itself takes a press anywhere the assistant may click for a button.
TEST(PracticeButtons, PressesAtTheCornersOfEveryClickRectangleHitTheButton) {
    for (const Reader& r : kReaders) {
        PracticeGame game({.seed = 9, .memorizeMs = 500});
        std::uint32_t now = 0;
        // The scene alone is not enough for three of the buttons: the two on the main board have
        // their own flags, and the letter button counts only when the bonus is done.
        const auto showing = [&] {
            const GameView& v = game.view();
            if (v.scene != r.scene) return false;
            if (r.position == 4) return v.board.upperButton;
            if (r.position == 8) return v.board.lowerButton;
            return r.position != 3 || v.letters.phase == BonusPhase::Done;
        };
        // There is no step limit here, so the perfect player must be able to reach every button in
        // kReaders.
        while (!showing()) {
            now += 100;
            game.tick(now);
            if (auto move = perfectMove(game.view())) game.click(*move, now);
        }
        WindowPicture picture(game.view(), kBareFraming);
        LocatedScreen screen(picture, r.scene);
        const auto found = readClickArea(screen, r.position);
        ASSERT_TRUE(found.has_value()) << r.position;
        const Rect area = *found;
        for (Point corner : {Point{area.left, area.top}, Point{area.right, area.top},
                             Point{area.left, area.bottom}, Point{area.right, area.bottom}}) {
            // Each corner gets its own copy, since a press moves the game on. The copy's old
            // events are taken out first, so the front event is the one caused by this click.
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
