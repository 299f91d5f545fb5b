#include <cstdint>

#include "engine/card_memory.h"
#include "screen/game_screen.h"
#include "screen/matching.h"
#include "screen/template_ids.h"

namespace brisquel::screen {

namespace {

constexpr ColorRef kHighlight = 0x0F34A2;
constexpr int kHighlightTolerance = 5;
constexpr int kHighlightPixels = 2;

// The centre of an inclusive rectangle, rounding toward its bottom-right.
Point centreOf(const Rect& r) {
    return {r.left + (r.right - r.left + 1) / 2, r.top + (r.bottom - r.top + 1) / 2};
}

}  // namespace

// The board readers search at the tolerance the button readers left behind, 0: card pictures
// must match exactly.

char GameScreen::classifyMainCell(const Rect& symbolRect) {
    Point hit;
    for (const pictures::SymbolPicture& face : pictures::kMainFaces) {
        if (findTemplate(gameWindow, face.id, hit, symbolRect)) return face.symbol;
    }
    return '.';
}

char GameScreen::classifyLetterCell(const Rect& cellRect) {
    Point hit;
    for (const pictures::SymbolPicture& face : pictures::kLetterFaces) {
        if (findTemplate(gameWindow, face.id, hit, cellRect)) return face.symbol;
    }
    return '.';
}

bool GameScreen::hasEdgeMark(const Rect& edgeRect) {
    Point hit;
    return findTemplate(gameWindow, pictures::kEdgeMark, hit, edgeRect);
}

void GameScreen::readMainBoard() {
    mainBoard.clear();
    for (int row = 0; row < kMainRows; ++row) {
        for (int col = 0; col < kMainColumns; ++col) {
            const std::int32_t x = originX + 50 * col;
            const std::int32_t y = originY + 60 * row;
            const Rect face{x + 12, y + 4, x + 28, y + 15};
            const Rect symbol{x + 7, y - 1, x + 33, y + 25};
            const Rect edge{x + 39, y + 3, x + 45, y + 28};

            mainType record;
            const Point centre = centreOf(face);
            record.x = centre.x;
            record.y = centre.y;
            record.symbol = classifyMainCell(symbol);
            record.highlighted = countColourInRegion(gameWindow, kHighlight, edge,
                                                     kHighlightTolerance) >= kHighlightPixels;
            // Ordinary faces are told apart by their pixels, but only while the card is turned
            // up in this turn (highlight) or left up after a miss (edge mark).
            if (record.symbol == '.' && (record.highlighted || hasEdgeMark(edge))) {
                std::uint32_t checksum = 0;
                if (pixelChecksum(cutRegion(gameWindow, face), checksum)) {
                    record.faceId = static_cast<std::int32_t>(checksum);
                }
            }
            const int index = row * kMainColumns + col;
            rememberMainCell(index, record);
            mainBoard.push_back(record);
        }
    }
}

void GameScreen::readLetterBoard() {
    letterBoard.clear();
    for (int row = 0; row < kLetterRows; ++row) {
        for (int col = 0; col < kLetterColumns; ++col) {
            const std::int32_t x = originX + 55 * col;
            const std::int32_t y = originY + 68 * row;
            const Rect cell{x + 25, y + 17, x + 60, y + 67};

            mainType record;
            const Point centre = centreOf(cell);
            record.x = centre.x;
            record.y = centre.y;
            record.symbol = classifyLetterCell(cell);
            const int index = row * kLetterColumns + col;
            rememberLetterCell(index, record);
            letterBoard.push_back(record);
        }
    }
}

}  // namespace brisquel::screen
