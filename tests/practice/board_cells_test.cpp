/*
 * Renders practice boards into window pictures, runs the real board reading on them and compares
 * the result cell by cell with the view that was drawn. Two tests cover the main board, its
 * symbols and its face fingerprints, and one covers the letter board. The expected symbols are
 * worked out here from the view alone, so drawing and reading have to agree with a third,
 * independent statement.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "engine/card_memory.h"
#include "practice/template_cuts.h"
#include "screen/board_geometry.h"
#include "screen_states.h"
#include "window_picture.h"

namespace brisquel::practice::testing {
namespace {

// What the board reading records for each main cell, and whether it sees the edge mark there.
struct MainReading {
    char symbol = '.';
    bool highlighted = false;
    bool marked = false;
    std::int32_t faceId = -1;
};

std::vector<MainReading> readMainCells(const WindowPicture& picture) {
    // The screen works on the picture directly. Its origin is needed below to turn a cell number
    // into the rectangle where the edge mark is looked for.
    LocatedScreen screen(picture, Scene::MainBoard);
    screen.readMainBoard();
    std::vector<MainReading> out;
    for (int cell = 0; cell < kMainCells; ++cell) {
        const CardCell& record = screen.game().boards.mainBoard[static_cast<std::size_t>(cell)];
        const Rect edge = screen::mainCellRects({screen.originX, screen.originY}, cell).edge;
        out.push_back({record.symbol, record.highlighted, screen.hasEdgeMark(edge), record.faceId});
    }
    return out;
}

// Ordinary faces and empty cells both give '.', so the symbol alone cannot tell them apart. A
// face-down cell gives '$' whatever its face, hence the test before the switch.
char expectedSymbol(const MainCell& c) {
    if (c.empty()) return '.';
    if (!c.faceUp) return '$';
    switch (c.face) {
        case kWildStar:
            return '*';
        case kWildPeak:
            return '^';
        case kWildFrost:
            return '#';
        case kSpecial:
            return '&';
        default:
            return '.';
    }
}

GameView boardOf(int face) {
    GameView v = showcaseView(Scene::MainBoard);
    for (int i = 0; i < kMainCells; ++i) {
        // Cells cycle through three states: highlighted, marked, and face up with neither. The
        // fingerprint test relies on this order.
        v.board.cells[static_cast<std::size_t>(i)] = {
            .face = face, .faceUp = true, .highlighted = i % 3 == 0, .marked = i % 3 == 1};
    }
    v.board.upperButton = false;
    return v;
}

TEST(PracticeBoard, MainCellsReadAsTheyShow) {
    GameView mixed = boardOf(0);
    const int kinds[] = {kWildStar, kWildPeak, kWildFrost, kSpecial, 7, 21};
    for (int i = 0; i < kMainCells; ++i) {
        MainCell& c = mixed.board.cells[static_cast<std::size_t>(i)];
        c.face = kinds[i % 6];
        // Every fourth cell is turned down, and the two lines below keep highlight and mark off
        // such cells. With i = 5 the cell shows face 21, face up and highlighted.
        c.faceUp = i % 4 != 3;
        c.highlighted = c.faceUp && i % 5 == 0;
        c.marked = c.faceUp && i % 5 == 1;
        // Comes last so that it overrides whatever the lines above set for the cell.
        if (i % 11 == 10) c = MainCell{};
    }
    const std::pair<const char*, GameView> views[] = {
        {"showcase", showcaseView(Scene::MainBoard)}, {"dealt", dealtBoard(8)}, {"mixed", mixed}};
    for (const auto& [name, view] : views) {
        for (const Framing& framing : {kFramings[0], kFramings[1]}) {
            WindowPicture picture(view, framing);
            const std::vector<MainReading> read = readMainCells(picture);
            for (int cell = 0; cell < kMainCells; ++cell) {
                SCOPED_TRACE(std::string(name) + ", cell " + std::to_string(cell));
                const MainCell& c = view.board.cells[static_cast<std::size_t>(cell)];
                const MainReading& got = read[static_cast<std::size_t>(cell)];
                EXPECT_EQ(got.symbol, expectedSymbol(c));
                EXPECT_EQ(got.highlighted, c.highlighted);
                EXPECT_EQ(got.marked, c.marked);
            }
        }
    }
}

// Only a face turned up in this turn (highlighted) or left up (marked) is fingerprinted.
TEST(PracticeBoard, EqualFacesGiveEqualFingerprintsAndDifferentFacesDifferentOnes) {
    std::set<std::int32_t> seen;
    for (int face = 0; face < kOrdinaryFaces; ++face) {
        WindowPicture picture(boardOf(face), kFramings[1]);
        const std::vector<MainReading> read = readMainCells(picture);
        // Cell 0 is highlighted, so it has a fingerprint to measure the others against.
        const std::int32_t first = read[0].faceId;
        EXPECT_NE(first, -1);
        for (int cell = 1; cell < kMainCells; ++cell) {
            // Cells with remainder 2 are neither highlighted nor marked and keep -1. The rest must
            // equal cell 0, so neither position nor the kind of marking may leak into the
            // fingerprint.
            EXPECT_EQ(read[static_cast<std::size_t>(cell)].faceId, cell % 3 == 2 ? -1 : first)
                << face << " in " << cell;
        }
        // insert reports false when an earlier face already produced this value.
        EXPECT_TRUE(seen.insert(first).second) << "face " << face << " looks like another";
    }
}

char expectedLetter(const LetterCell& c) {
    if (!c.faceUp) return '$';
    // Only hearts carry a letter: rank 1 is 'A', 10 is 'J', 11 is 'K' and 12 is 'L'. Other suits
    // read as '.'.
    if (c.card.suit != Suit::Hearts) return '.';
    return c.card.rank <= 10   ? static_cast<char>('A' + c.card.rank - 1)
           : c.card.rank == 11 ? 'K'
                               : 'L';
}

// Every one of the 48 cards face up, and the back, in every column and row.
TEST(PracticeBoard, LetterCellsReadAsTheyShow) {
    std::vector<PlayingCard> deck;
    for (Suit suit : {Suit::Hearts, Suit::Diamonds, Suit::Spades, Suit::Clubs}) {
        for (int rank = 1; rank <= kLetterRanks; ++rank) deck.push_back({suit, rank});
    }
    // Shifts the deck by 11 cards per board, so a given cell shows different cards over the five
    // passes.
    for (std::size_t start = 0; start < deck.size(); start += 11) {
        GameView view = showcaseView(Scene::LetterBonus);
        for (int i = 0; i < kLetterCells; ++i) {
            // The index wraps at the end of the deck: start 44 and cell 5 give 49 % 48 = 1, the
            // two of hearts, read as 'B'. Cells with i % 9 == 4 show the back.
            view.letters.cells[static_cast<std::size_t>(i)] = {
                deck[(start + static_cast<std::size_t>(i)) % deck.size()], i % 9 != 4};
        }
        WindowPicture picture(view, kFramings[2]);
        LocatedScreen screen(picture, Scene::LetterBonus);
        screen.readLetterBoard();
        for (int cell = 0; cell < kLetterCells; ++cell) {
            const LetterCell& c = view.letters.cells[static_cast<std::size_t>(cell)];
            EXPECT_EQ(screen.game().boards.letterBoard[static_cast<std::size_t>(cell)].symbol,
                      expectedLetter(c))
                << "cell " << cell << " rank " << c.card.rank << " suit "
                << static_cast<int>(c.card.suit);
        }
    }
}

}  // namespace
}  // namespace brisquel::practice::testing
