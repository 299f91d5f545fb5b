#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/card_memory.h"
#include "engine/screen_type.h"
#include "practice/faces.h"
#include "practice/perfect_player.h"
#include "practice/template_cuts.h"
#include "screen/game_screen.h"
#include "screen/matching.h"
#include "screen/screen_pictures.h"
#include "tests/screen/practice_desktop.h"
#include "tests/screen/read_located.h"

namespace brisquel::screen {
namespace {

using practice::GameView;
using practice::MainCell;
using practice::Scene;
using testing::PracticeDesktop;
using testing::readLocated;

char expectedSymbol(const MainCell& c) {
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
            return '.';
    }
}

bool expectFingerprint(const MainCell& c) {
    return practice::isOrdinary(c.face) && c.faceUp && (c.highlighted || c.marked);
}

// A board with every kind of cell: two marked cards of one face, a third marked face, a
// highlighted face, an ordinary face up with neither mark, wildcards, the special face, an
// empty slot, and face-down cards everywhere else.
GameView mixedBoard() {
    GameView v;
    v.scene = Scene::MainBoard;
    for (MainCell& c : v.board.cells) c = {.face = 2};
    v.board.cells[1] = {.face = practice::kWildStar, .faceUp = true};
    v.board.cells[2] = {.face = practice::kWildPeak, .faceUp = true};
    v.board.cells[3] = {.face = practice::kWildFrost, .faceUp = true};
    v.board.cells[4] = {.face = practice::kSpecial, .faceUp = true};
    v.board.cells[15] = {.face = 7, .faceUp = true, .marked = true};
    v.board.cells[48] = {.face = 7, .faceUp = true, .marked = true};
    v.board.cells[20] = {.face = 8, .faceUp = true, .marked = true};
    v.board.cells[33] = {.face = 9, .faceUp = true, .highlighted = true};
    v.board.cells[34] = {.face = 9, .faceUp = true};
    v.board.cells[40] = {};
    v.board.cells[59] = {.face = practice::kSpecial};
    return v;
}

class BoardReadingTest : public ::testing::Test {
  protected:
    PracticeDesktop fixture;
    GameScreen screen;
};

TEST_F(BoardReadingTest, MainBoardGivesOneRecordPerCell) {
    const GameView view = mixedBoard();
    fixture.show(view);
    EXPECT_EQ(readLocated(screen), "............");
    ASSERT_EQ(mainBoard.size(), 60u);
    for (int i = 0; i < 60; ++i) {
        SCOPED_TRACE("cell " + std::to_string(i));
        const MainCell& cell = view.board.cells[static_cast<std::size_t>(i)];
        const mainType& r = mainBoard[static_cast<std::size_t>(i)];
        EXPECT_EQ(r.symbol, expectedSymbol(cell));
        EXPECT_EQ(r.highlighted, cell.highlighted);
        EXPECT_EQ(r.faceId != -1, expectFingerprint(cell));
        EXPECT_EQ((platform::Point{r.x, r.y}),
                  PracticeDesktop::toWindow(practice::mainCardPoint(i)));
    }
    EXPECT_EQ(mainBoard[15].faceId, mainBoard[48].faceId);
    EXPECT_NE(mainBoard[15].faceId, mainBoard[20].faceId);
    EXPECT_NE(mainBoard[15].faceId, mainBoard[33].faceId);

    // The memory learned the special symbols and the fingerprints, nothing of face-down cards.
    EXPECT_EQ(mainMemory[1].symbol, '*');
    EXPECT_EQ(mainMemory[4].symbol, '&');
    EXPECT_EQ(mainMemory[48].faceId, mainBoard[48].faceId);
    EXPECT_EQ(mainMemory[0], mainType{});
    EXPECT_EQ(mainMemory[34], mainType{});

    const platform::Point o = PracticeDesktop::originInWindow(Scene::MainBoard);
    EXPECT_EQ(boardPictureRect, (platform::Rect{o.x + 1, o.y - 15, o.x + 490, o.y + 341}));
    EXPECT_EQ(boardPicture.GetSize(), (platform::Size{490, 357}));
}

TEST_F(BoardReadingTest, CardPicturesMustMatchExactly) {
    GameView view = mixedBoard();
    fixture.show(view, [](platform::Bitmap& area) {
        // One unit of blue in the middle of the wildcard of cell 1.
        const platform::Point p = practice::mainCardPoint(1);
        area.setColor(p.x, p.y, area.colorAt(p.x, p.y) ^ 0x00010000);
    });
    readLocated(screen);
    ASSERT_EQ(mainBoard.size(), 60u);
    EXPECT_EQ(mainBoard[1].symbol, '.');
    EXPECT_EQ(mainBoard[1].faceId, -1);
    EXPECT_EQ(mainBoard[2].symbol, '^');
}

TEST_F(BoardReadingTest, LetterBoardGivesOneRecordPerCell) {
    const GameView view = practice::showcaseView(Scene::LetterBonus);
    fixture.show(view);
    EXPECT_EQ(readLocated(screen), "...X........");
    ASSERT_EQ(letterBoard.size(), 32u);
    for (int i = 0; i < 32; ++i) {
        SCOPED_TRACE("cell " + std::to_string(i));
        const practice::LetterCell& cell = view.letters.cells[static_cast<std::size_t>(i)];
        char expected = '$';
        if (cell.faceUp) {
            expected = cell.card.suit == practice::Suit::Hearts
                           ? static_cast<char>('A' + cell.card.rank - 1)
                           : '.';
        }
        const mainType& r = letterBoard[static_cast<std::size_t>(i)];
        EXPECT_EQ(r.symbol, expected);
        EXPECT_EQ(r.faceId, -1);
        EXPECT_EQ((platform::Point{r.x, r.y}),
                  PracticeDesktop::toWindow(practice::letterCardPoint(i)));
    }
    EXPECT_EQ(letterMemory[11].symbol, 'L');
    EXPECT_EQ(letterMemory[12].symbol, '$');
}

TEST_F(BoardReadingTest, MemoriesFollowTheScreens) {
    const mainType fresh;
    const auto allFresh = [&](const CardList& list, std::size_t n) {
        return list.size() == n &&
               std::all_of(list.begin(), list.end(), [&](const mainType& r) { return r == fresh; });
    };

    fixture.show(mixedBoard());
    readLocated(screen);
    ASSERT_FALSE(allFresh(mainMemory, 60));

    // Screens of types 1, 2, 7 and 8 keep the memory but empty the board list.
    fixture.show(practice::showcaseView(Scene::Trophy));
    readLocated(screen);
    EXPECT_TRUE(mainBoard.empty());
    EXPECT_FALSE(allFresh(mainMemory, 60));

    // The letter board wipes the main memory and learns letters.
    fixture.show(practice::showcaseView(Scene::LetterBonus));
    readLocated(screen);
    EXPECT_TRUE(allFresh(mainMemory, 60));
    EXPECT_FALSE(allFresh(letterMemory, 32));

    // The main board wipes the letter memory.
    fixture.show(mixedBoard());
    readLocated(screen);
    EXPECT_TRUE(allFresh(letterMemory, 32));
    EXPECT_FALSE(allFresh(mainMemory, 60));

    // A type-4 screen wipes both; the next main board, all face down, teaches nothing.
    fixture.show(practice::showcaseView(Scene::RoundOver));
    readLocated(screen);
    EXPECT_TRUE(allFresh(mainMemory, 60));
    EXPECT_TRUE(allFresh(letterMemory, 32));
    GameView faceDown;
    faceDown.scene = Scene::MainBoard;
    for (MainCell& c : faceDown.board.cells) c = {.face = 5};
    fixture.show(faceDown);
    readLocated(screen);
    EXPECT_EQ(mainBoard.size(), 60u);
    EXPECT_TRUE(allFresh(mainMemory, 60));
}

TEST_F(BoardReadingTest, ButtonPicturesAreKeptFromTheirFirstSighting) {
    for (CTransBmp& p : regionPictures) p.clear();
    fixture.show(practice::showcaseView(Scene::EndBox));
    ASSERT_EQ(readLocated(screen), ".......X....");
    const platform::Rect button = screen.regions[7];
    EXPECT_EQ(regionPictures[7].bitmap(), cutRegion(screen.gameWindow, button));
    const platform::Bitmap first = regionPictures[7].bitmap();

    GameView hovered = practice::showcaseView(Scene::EndBox);
    const platform::Point o = practice::originOf(Scene::EndBox);
    hovered.pointer = platform::Point{o.x + 60, o.y};
    fixture.show(hovered);
    ASSERT_EQ(readLocated(screen), ".......X....");
    EXPECT_NE(cutRegion(screen.gameWindow, screen.regions[7]), first);
    EXPECT_EQ(regionPictures[7].bitmap(), first);
    for (int k = 0; k < kRegionCount; ++k) EXPECT_EQ(regionPictures[k].hasBitmap(), k == 7);
}

TEST_F(BoardReadingTest, SecondWelcomeLookFindsItsButtonAtTheOrigin) {
    fixture.show(practice::showcaseView(Scene::Tiles));
    ASSERT_EQ(readLocated(screen), ".X..........");
    const platform::Point o = PracticeDesktop::originInWindow(Scene::Tiles);
    EXPECT_EQ(screen.regions[1], (platform::Rect{o.x - 15, o.y - 12, o.x + 130, o.y + 30}));
}

}  // namespace
}  // namespace brisquel::screen
