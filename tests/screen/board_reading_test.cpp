/*
 * Draws known views on a simulated desktop, lets a GameScreen locate and read them, and compares
 * what lands in GameState with the view that was drawn. Expected symbols, fingerprints and
 * positions are worked out from the view's own cells, so the drawing and the reading check each
 * other. A reading has to follow each change of picture before the board lists and memories are
 * looked at, and the memories carry over from one reading to the next. The last test runs two
 * screens with a solver each, where a screen and its solver meet only through the GameState they
 * share.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "engine/card_memory.h"
#include "engine/engine.h"
#include "engine/game_state.h"
#include "practice/faces.h"
#include "practice/perfect_player.h"
#include "practice/renderer.h"
#include "practice/template_cuts.h"
#include "screen/game_screen.h"
#include "screen/matching.h"
#include "tests/screen/read_located.h"
#include "tests/support/practice_desktop.h"

namespace brisquel::screen {
namespace {

using practice::GameView;
using practice::MainCell;
using practice::Scene;
using testing::PracticeDesktop;
using testing::readLocated;

char expectedSymbol(const MainCell& c) {
    // Emptiness is tested first because an empty slot is not face up either and would otherwise
    // come out as '$', a face-down card.
    if (c.empty()) return '.';
    if (!c.faceUp) return '$';
    switch (c.face) {
        case practice::kWildStar:
            return '*';
        case practice::kWildPeak:
            return '^';
        case practice::kWildFrost:
            return '#';
        case practice::kSpecial:
            return '&';
        default:
            // An ordinary face reads '.' just as an empty slot does; the two differ in the record
            // only when the card also has a fingerprint.
            return '.';
    }
}

// The face alone is not enough: cells 33 and 34 of the mixed board both show face 9, but 33 is
// highlighted and gets a faceId, while 34 has neither mark and keeps -1.
bool expectFingerprint(const MainCell& c) {
    return practice::isOrdinary(c.face) && c.faceUp && (c.highlighted || c.marked);
}

// A board with every kind of cell: two marked cards of one face, a third marked face, a
// highlighted face, an ordinary face up with neither mark, wildcards, the special face, an
// empty slot, and face-down cards everywhere else.
GameView mixedBoard() {
    GameView v;
    v.scene = Scene::MainBoard;
    // This fill comes first, and the lines below replace single cells; a cell left alone is a
    // face-down 2, which must read '$' and leave its face unknown.
    for (MainCell& c : v.board.cells) c = {.face = 2};
    v.board.cells[1] = {.face = practice::kWildStar, .faceUp = true};
    v.board.cells[2] = {.face = practice::kWildPeak, .faceUp = true};
    v.board.cells[3] = {.face = practice::kWildFrost, .faceUp = true};
    v.board.cells[4] = {.face = practice::kSpecial, .faceUp = true};
    // Face 7 is laid in two distant cells so that equal ids can only come from the picture and not
    // from the position.
    v.board.cells[15] = {.face = 7, .faceUp = true, .marked = true};
    v.board.cells[48] = {.face = 7, .faceUp = true, .marked = true};
    v.board.cells[20] = {.face = 8, .faceUp = true, .marked = true};
    v.board.cells[33] = {.face = 9, .faceUp = true, .highlighted = true};
    v.board.cells[34] = {.face = 9, .faceUp = true};
    v.board.cells[40] = {};
    // The special face lies face down here, so the expected symbol is '$' and not '&': a reading
    // must not give away what is underneath.
    v.board.cells[59] = {.face = practice::kSpecial};
    return v;
}

// Members are built in the order they are declared, and the screen is constructed from the other
// two, so it has to stay last. GoogleTest makes a new object for each test, so no memory or kept
// picture passes from one test to another.
class BoardReadingTest : public ::testing::Test {
  protected:
    PracticeDesktop fixture;
    GameState game;
    GameScreen screen{game, fixture.host()};
};

TEST_F(BoardReadingTest, MainBoardGivesOneRecordPerCell) {
    const GameView view = mixedBoard();
    fixture.show(view);
    EXPECT_EQ(readLocated(screen), "............");
    ASSERT_EQ(game.boards.mainBoard.size(), 60u);
    for (int i = 0; i < 60; ++i) {
        SCOPED_TRACE("cell " + std::to_string(i));
        const MainCell& cell = view.board.cells[static_cast<std::size_t>(i)];
        const CardCell& r = game.boards.mainBoard[static_cast<std::size_t>(i)];
        EXPECT_EQ(r.symbol, expectedSymbol(cell));
        EXPECT_EQ(r.highlighted, cell.highlighted);
        // Both sides are truth values: a faceId other than -1 must appear exactly where a
        // fingerprint is expected, so a surplus id fails as well as a missing one.
        EXPECT_EQ(r.faceId != -1, expectFingerprint(cell));
        EXPECT_EQ((platform::Point{r.x, r.y}),
                  PracticeDesktop::toWindow(practice::mainCardPoint(i)));
    }
    EXPECT_EQ(game.boards.mainBoard[15].faceId, game.boards.mainBoard[48].faceId);
    EXPECT_NE(game.boards.mainBoard[15].faceId, game.boards.mainBoard[20].faceId);
    EXPECT_NE(game.boards.mainBoard[15].faceId, game.boards.mainBoard[33].faceId);

    // The memory learned the special symbols and the fingerprints, nothing of face-down cards.
    EXPECT_EQ(game.boards.mainMemory[1].symbol, '*');
    EXPECT_EQ(game.boards.mainMemory[4].symbol, '&');
    EXPECT_EQ(game.boards.mainMemory[48].faceId, game.boards.mainBoard[48].faceId);
    EXPECT_EQ(game.boards.mainMemory[0], CardCell{});
    // Cell 34 is face up but gave neither a special symbol nor a fingerprint, so there is nothing
    // to remember and its slot stays as new.
    EXPECT_EQ(game.boards.mainMemory[34], CardCell{});

    const platform::Point o = PracticeDesktop::originInWindow(Scene::MainBoard);
    // Edges are inclusive, so the size adds one: 490 - 1 + 1 is 490 columns and 341 + 15 + 1 is
    // 357 rows, the size expected of the board picture on the next line.
    EXPECT_EQ(screen.pictures.boardRect, (platform::Rect{o.x + 1, o.y - 15, o.x + 490, o.y + 341}));
    EXPECT_EQ(screen.pictures.board.getSize(), (platform::Size{490, 357}));
}

TEST_F(BoardReadingTest, CardPicturesMustMatchExactly) {
    GameView view = mixedBoard();
    fixture.show(view, [](platform::Bitmap& area) {
        // One unit of blue in the middle of the wildcard of cell 1.
        const platform::Point p = practice::mainCardPoint(1);
        // Flipping the lowest blue bit always changes the value by one and stays inside the blue
        // byte; adding one to 255 would carry out of it.
        area.setColor(p.x, p.y, area.colorAt(p.x, p.y) ^ 0x00010000);
    });
    readLocated(screen);
    ASSERT_EQ(game.boards.mainBoard.size(), 60u);
    EXPECT_EQ(game.boards.mainBoard[1].symbol, '.');
    EXPECT_EQ(game.boards.mainBoard[1].faceId, -1);
    // The untouched wildcard next to it is still known, so the failure of cell 1 comes from its
    // one changed pixel and not from a board that was misplaced or unread.
    EXPECT_EQ(game.boards.mainBoard[2].symbol, '^');
}

TEST_F(BoardReadingTest, LetterBoardGivesOneRecordPerCell) {
    const GameView view = practice::showcaseView(Scene::LetterBonus);
    fixture.show(view);
    EXPECT_EQ(readLocated(screen), "...X........");
    ASSERT_EQ(game.boards.letterBoard.size(), 32u);
    for (int i = 0; i < 32; ++i) {
        SCOPED_TRACE("cell " + std::to_string(i));
        const practice::LetterCell& cell = view.letters.cells[static_cast<std::size_t>(i)];
        // Face-down cards read '$'. A face-up heart gives the letter of its rank, so rank 1 is 'A'
        // and rank 12 is 'A' + 11, which is 'L'; a face-up card of another suit reads '.'.
        char expected = '$';
        if (cell.faceUp) {
            expected = cell.card.suit == practice::Suit::Hearts
                           ? static_cast<char>('A' + cell.card.rank - 1)
                           : '.';
        }
        const CardCell& r = game.boards.letterBoard[static_cast<std::size_t>(i)];
        EXPECT_EQ(r.symbol, expected);
        EXPECT_EQ(r.faceId, -1);
        EXPECT_EQ((platform::Point{r.x, r.y}),
                  PracticeDesktop::toWindow(practice::letterCardPoint(i)));
    }
    EXPECT_EQ(game.boards.letterMemory[11].symbol, 'L');
    EXPECT_EQ(game.boards.letterMemory[12].symbol, '$');
}

// The steps form one chain: each starts from the memories the previous reading left, so reordering
// them changes what the checks prove.
TEST_F(BoardReadingTest, MemoriesFollowTheScreens) {
    const CardCell fresh;
    // The length is compared too, so a wiped memory must keep its 60 or 32 slots, each reset, and
    // not become an empty list.
    const auto allFresh = [&](const CardList& list, std::size_t n) {
        return list.size() == n &&
               std::all_of(list.begin(), list.end(), [&](const CardCell& r) { return r == fresh; });
    };

    fixture.show(mixedBoard());
    readLocated(screen);
    // Something must have been learned by now, or the later checks for a kept or a wiped memory
    // would say nothing.
    ASSERT_FALSE(allFresh(game.boards.mainMemory, 60));

    // Screens of types 1, 2, 7 and 8 keep the memory but empty the board list.
    fixture.show(practice::showcaseView(Scene::Trophy));
    readLocated(screen);
    EXPECT_TRUE(game.boards.mainBoard.empty());
    EXPECT_FALSE(allFresh(game.boards.mainMemory, 60));

    // The letter board wipes the main memory and learns letters.
    fixture.show(practice::showcaseView(Scene::LetterBonus));
    readLocated(screen);
    EXPECT_TRUE(allFresh(game.boards.mainMemory, 60));
    EXPECT_FALSE(allFresh(game.boards.letterMemory, 32));

    // The main board wipes the letter memory.
    fixture.show(mixedBoard());
    readLocated(screen);
    EXPECT_TRUE(allFresh(game.boards.letterMemory, 32));
    EXPECT_FALSE(allFresh(game.boards.mainMemory, 60));

    // A type-4 screen wipes both; the next main board, all face down, teaches nothing.
    fixture.show(practice::showcaseView(Scene::RoundOver));
    readLocated(screen);
    EXPECT_TRUE(allFresh(game.boards.mainMemory, 60));
    EXPECT_TRUE(allFresh(game.boards.letterMemory, 32));
    GameView faceDown;
    faceDown.scene = Scene::MainBoard;
    for (MainCell& c : faceDown.board.cells) c = {.face = 5};
    fixture.show(faceDown);
    readLocated(screen);
    // A full list of 60 shows that the board really was read, so the fresh memory below comes from
    // face-down cards and not from a failed reading.
    EXPECT_EQ(game.boards.mainBoard.size(), 60u);
    EXPECT_TRUE(allFresh(game.boards.mainMemory, 60));
}

TEST_F(BoardReadingTest, ButtonPicturesAreKeptFromTheirFirstSighting) {
    fixture.show(practice::showcaseView(Scene::EndBox));
    ASSERT_EQ(readLocated(screen), ".......X....");
    const platform::Rect button = screen.regions[7];
    EXPECT_EQ(screen.pictures.regions[7].bitmap(),
              screen.matcher.cutRegion(screen.gameWindow, button));
    const platform::Bitmap first = screen.pictures.regions[7].bitmap();

    GameView hovered = practice::showcaseView(Scene::EndBox);
    const platform::Point o = practice::originOf(Scene::EndBox);
    // The pointer is given in the picture's own coordinates, hence originOf here and not
    // originInWindow; resting on the button, it changes how the button is drawn.
    hovered.pointer = platform::Point{o.x + 60, o.y};
    fixture.show(hovered);
    ASSERT_EQ(readLocated(screen), ".......X....");
    // The button must really look different now, otherwise the next check would pass even if the
    // picture were taken anew at each reading.
    EXPECT_NE(screen.matcher.cutRegion(screen.gameWindow, screen.regions[7]), first);
    EXPECT_EQ(screen.pictures.regions[7].bitmap(), first);
    for (int k = 0; k < kRegionCount; ++k)
        EXPECT_EQ(screen.pictures.regions[k].hasBitmap(), k == 7);
}

TEST_F(BoardReadingTest, SecondWelcomeLookFindsItsButtonAtTheOrigin) {
    fixture.show(practice::showcaseView(Scene::Tiles));
    ASSERT_EQ(readLocated(screen), ".X..........");
    const platform::Point o = PracticeDesktop::originInWindow(Scene::Tiles);
    // The rectangle hangs on the origin with inclusive edges: from -15 to 130 is 146 columns, and
    // from -12 to 30 is 43 rows.
    EXPECT_EQ(screen.regions[1], (platform::Rect{o.x - 15, o.y - 12, o.x + 130, o.y + 30}));
}

// Two game screens in one process, each with its own game state and solver, each reading its own
// browser window: what one reads, remembers, captures and chooses never shows in the other.
TEST(SideBySideScreens, EachReadsAndSolvesItsOwnGame) {
    PracticeDesktop fixture;
    fixture.show(mixedBoard());
    // A second browser window, right of the first, with a frame of the letter board.
    const auto framedView = [](const GameView& view) {
        platform::Bitmap area;
        practice::renderView(view, area);
        // The frame leaves kAreaOffset.x on the left, the same plus one column on the right,
        // kAreaOffset.y on top, and kAreaOffset.x plus one row at the bottom.
        platform::Bitmap framed(practice::kAreaWidth + 2 * PracticeDesktop::kAreaOffset.x + 1,
                                practice::kAreaHeight + PracticeDesktop::kAreaOffset.y +
                                    PracticeDesktop::kAreaOffset.x + 1);
        framed.fill(0x00505050);
        framed.blit(area, PracticeDesktop::kAreaOffset.x, PracticeDesktop::kAreaOffset.y);
        return framed;
    };
    const GameView letters = practice::showcaseView(Scene::LetterBonus);
    const platform::Bitmap framed = framedView(letters);
    platform::SimWindow second;
    second.title = "Second - Browser";
    second.className = "Navigator";
    // Right and bottom are the last pixels inside the window, hence the - 1; without it the window
    // would be one column and one row larger than its picture.
    second.rect = {1000, 120, 1000 + framed.width() - 1, 120 + framed.height() - 1};
    second.draw = platform::SimWindow::picture(framed);
    const platform::WindowHandle secondWindow = fixture.desktop.addWindow(second);

    GameState mainGame;
    GameState letterGame;
    GameScreen mainScreen(mainGame, fixture.host());
    GameScreen letterScreen(letterGame, fixture.host());
    // Each takes the other's window for its own program window, which the search skips.
    mainScreen.setOwnWindow(secondWindow);
    letterScreen.setOwnWindow(fixture.window);
    // Each solver gets the same GameState as its screen, since that is where it finds the boards
    // the screen has read.
    Engine mainEngine(mainGame, fixture.clock);
    Engine letterEngine(letterGame, fixture.clock);

    // The second round matters for the main screen: it then reads after the letter screen has
    // read, so anything shared between them would show in its results.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_EQ(readLocated(mainScreen), "............");
        ASSERT_EQ(readLocated(letterScreen), "...X........");
        EXPECT_EQ(mainScreen.gameWindow, fixture.window);
        EXPECT_EQ(letterScreen.gameWindow, secondWindow);
        EXPECT_EQ(mainGame.screenType.load(), kMainBoardScreen);
        EXPECT_EQ(letterGame.screenType.load(), kLetterBoardScreen);
        EXPECT_EQ(mainGame.boards.mainBoard.size(), 60u);
        EXPECT_TRUE(mainGame.boards.letterBoard.empty());
        EXPECT_EQ(letterGame.boards.letterBoard.size(), 32u);
        EXPECT_TRUE(letterGame.boards.mainBoard.empty());
        EXPECT_EQ(mainGame.boards.mainMemory[1].symbol, '*');
        EXPECT_EQ(letterGame.boards.letterMemory[11].symbol, 'L');
        const platform::Rect first = fixture.desktop.window(fixture.window)->rect;
        EXPECT_EQ(mainScreen.matcher.capture.size(),
                  (platform::Size{first.right - first.left + 1, first.bottom - first.top + 1}));
        const platform::Rect other = fixture.desktop.window(secondWindow)->rect;
        EXPECT_EQ(letterScreen.matcher.capture.size(),
                  (platform::Size{other.right - other.left + 1, other.bottom - other.top + 1}));
        EXPECT_EQ(mainScreen.pictures.board.getSize(), (platform::Size{490, 357}));
        EXPECT_EQ(letterScreen.pictures.board.getSize(), (platform::Size{428, 261}));
    }

    // With every letter turned down again, the letter solver has remembered letters to choose.
    GameView turnedDown = letters;
    for (practice::LetterCell& cell : turnedDown.letters.cells) cell.faceUp = false;
    // Only the picture is exchanged. The new frame has the same size as the old one, so the
    // window's rectangle still fits.
    fixture.desktop.window(secondWindow)->draw =
        platform::SimWindow::picture(framedView(turnedDown));
    ASSERT_EQ(readLocated(letterScreen), "...X........");
    // The board now shows card 11 face down, so its letter can come only from the memory filled
    // while it was face up.
    ASSERT_EQ(letterGame.boards.letterBoard[11].symbol, '$');

    // Each solver answers from its own board: a card of the main board, a letter card.
    for (Engine* engine : {&mainEngine, &letterEngine}) {
        engine->decideActions("............");
        // The search runs on in the background, so it is polled, but at most 5000 times with a
        // pause of a millisecond or more; a search that never ends fails the assertion below and
        // does not hang the test.
        for (int i = 0; i < 5000 && engine->thinking(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_FALSE(engine->thinking());
    }
    // A choice counts only if it equals a record's point exactly, so the answer of a solver that
    // chose no card of this board fails.
    const auto holds = [](const CardList& board, platform::Point p) {
        return std::any_of(board.begin(), board.end(),
                           [&](const CardCell& c) { return c.x == p.x && c.y == p.y; });
    };
    EXPECT_TRUE(holds(mainGame.boards.mainBoard, mainEngine.chosenCard()));
    EXPECT_TRUE(holds(letterGame.boards.letterBoard, letterEngine.chosenCard()));
}

}  // namespace
}  // namespace brisquel::screen
