#include "engine/card_memory.h"
#include "screen/game_screen.h"
#include "screen/matching.h"
#include "screen/mouse.h"

namespace brisquel::screen {

const std::string statusTemplate(kStatusLength, '.');

std::string GameScreen::readScreenStatus() {
    if (!locateGameArea()) return statusTemplate;
    if (lastStatus_.empty()) lastStatus_ = statusTemplate;
    if (isPrimaryButtonDown()) return lastStatus_;

    std::string status = statusTemplate;
    const std::int32_t x = originX;
    const std::int32_t y = originY;
    const int type = game_.screenType.load();
    CardBoards& boards = game_.boards;
    if (type == 5) {
        status[4] = readElement(4);
        status[8] = readElement(8);
        readMainBoard();
        boards.resetLetterMemory();
        storeBoardPicture({x + 1, y - 15, x + 490, y + 341});
    } else {
        boards.clearMainBoard();
    }
    if (type == 1) {
        status[1] = readElement(1);
        if (status[1] == '.') {
            // The button of the second welcome look sits at the origin itself.
            regions[1] = {x - 20, y - 20, x + 20, y + 20};
            status[1] = readElement(1);
        }
    }
    if (type == 2) status[2] = readElement(2);
    if (type == 3) {
        status[3] = readElement(3);
        readLetterBoard();
        boards.resetMainMemory();
        storeBoardPicture({x + 22, y + 14, x + 449, y + 274});
    }
    if (type == 4) {
        status[5] = readElement(5);
        boards.resetMainMemory();
        boards.resetLetterMemory();
    }
    if (type == 6) {
        status[7] = readElement(7);
        boards.resetMainMemory();
        boards.resetLetterMemory();
    }
    if (type == 8) status[6] = readElement(6);
    if (type == 7) status[0] = readElement(0);

    cacheRegionPictures(status);
    noteCardRedraw();
    noteButtonRedraw(status);
    lastStatus_ = status;
    return status;
}

void GameScreen::storeBoardPicture(const Rect& rect) {
    pictures.boardRect = rect;
    pictures.board.setBitmap(matcher.cutRegion(gameWindow, rect));
}

void GameScreen::cacheRegionPictures(const std::string& status) {
    for (int k = 0; k < kRegionCount && k < static_cast<int>(status.size()); ++k) {
        CTransBmp& picture = pictures.regions[static_cast<std::size_t>(k)];
        if (status[k] == 'X' && !picture.hasBitmap()) {
            picture.setBitmap(matcher.cutRegion(gameWindow, regions[static_cast<std::size_t>(k)]));
        }
    }
}

}  // namespace brisquel::screen
