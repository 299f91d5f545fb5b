/*
 * Turns the picture of the game window into two lists of card records, one for each board. Each
 * reader walks its cells in index order, derives their rectangles from the shared origin, searches
 * them for known pictures, and passes the record to the card memory before appending it to the
 * board. Origin and capture must be current beforehand, since neither is refreshed here.
 */
#include <cstdint>

#include "engine/card_memory.h"
#include "screen/board_geometry.h"
#include "screen/game_screen.h"
#include "screen/matching.h"
#include "screen/template_ids.h"

namespace brisquel::screen {

namespace {

constexpr ColorRef kHighlight = 0x0F34A2;
constexpr int kHighlightTolerance = 5;
constexpr int kHighlightPixels = 2;

}  // namespace

// The board readers search at the tolerance the button readers left behind, 0: card pictures
// must match exactly.

char GameScreen::classifyMainCell(const Rect& symbolRect) {
    Point hit;
    // The first picture in table order that matches decides the symbol, so the order matters if
    // two could match in the same cell.
    for (const pictures::SymbolPicture& face : pictures::kMainFaces) {
        if (matcher.findTemplate(gameWindow, face.id, hit, symbolRect)) return face.symbol;
    }
    return '.';
}

char GameScreen::classifyLetterCell(const Rect& cellRect) {
    Point hit;
    for (const pictures::SymbolPicture& face : pictures::kLetterFaces) {
        if (matcher.findTemplate(gameWindow, face.id, hit, cellRect)) return face.symbol;
    }
    return '.';
}

bool GameScreen::hasEdgeMark(const Rect& edgeRect) {
    Point hit;
    return matcher.findTemplate(gameWindow, pictures::kEdgeMark, hit, edgeRect);
}

void GameScreen::readMainBoard() {
    CardBoards& boards = game_.boards;
    boards.mainBoard.clear();
    for (int index = 0; index < kMainCells; ++index) {
        // Cell 23 is row 2, column 3: its face spans (162, 124) to (178, 135) from the origin,
        // which puts the recorded centre at (170, 130).
        const MainCellRects cell = mainCellRects({originX, originY}, index);
        CardCell record;
        const Point centre = centreOf(cell.face);
        record.x = centre.x;
        record.y = centre.y;
        record.symbol = classifyMainCell(cell.symbol);
        record.highlighted = matcher.countColourInRegion(gameWindow, kHighlight, cell.edge,
                                                         kHighlightTolerance) >= kHighlightPixels;
        // Ordinary faces are told apart by their pixels, but only while the card is turned up
        // in this turn (highlight) or left up after a miss (edge mark).
        if (record.symbol == '.' && (record.highlighted || hasEdgeMark(cell.edge))) {
            std::uint32_t checksum = 0;
            // If no checksum can be taken, faceId keeps its default and the cell is still
            // recorded.
            if (pixelChecksum(matcher.cutRegion(gameWindow, cell.face), checksum)) {
                record.faceId = static_cast<std::int32_t>(checksum);
            }
        }
        boards.rememberMainCell(index, record);
        // Appending one record per cell, recognised or not, keeps the list position equal to the
        // cell index.
        boards.mainBoard.push_back(record);
    }
}

void GameScreen::readLetterBoard() {
    CardBoards& boards = game_.boards;
    boards.letterBoard.clear();
    for (int index = 0; index < kLetterCells; ++index) {
        const Rect cell = letterCellRect({originX, originY}, index);
        CardCell record;
        const Point centre = centreOf(cell);
        record.x = centre.x;
        record.y = centre.y;
        // The whole cell serves both as search area and as source of the centre; highlight and
        // faceId stay at their defaults here.
        record.symbol = classifyLetterCell(cell);
        boards.rememberLetterCell(index, record);
        boards.letterBoard.push_back(record);
    }
}

}  // namespace brisquel::screen
