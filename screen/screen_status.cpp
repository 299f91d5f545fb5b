#include "engine/card_memory.h"
#include "engine/screen_type.h"
#include "screen/game_screen.h"
#include "screen/matching.h"
#include "screen/mouse.h"
#include "screen/screen_pictures.h"

namespace brisquel::screen {

const std::string statusTemplate(kStatusLength, '.');
CTransBmp boardPicture;
platform::Rect boardPictureRect;
std::array<CTransBmp, kRegionCount> regionPictures;

std::string GameScreen::readScreenStatus() {
    if (!locateGameArea()) return statusTemplate;
    if (lastStatus_.empty()) lastStatus_ = statusTemplate;
    if (isPrimaryButtonDown()) return lastStatus_;

    std::string status = statusTemplate;
    const std::int32_t x = originX;
    const std::int32_t y = originY;
    const int type = screenType.load();
    if (type == 5) {
        status[4] = readPosition4();
        status[8] = readPosition8();
        readMainBoard();
        resetLetterMemory();
        storeBoardPicture({x + 1, y - 15, x + 490, y + 341});
    } else {
        clearMainBoard();
    }
    if (type == 1) {
        status[1] = readPosition1();
        if (status[1] == '.') {
            // The button of the second welcome look sits at the origin itself.
            regions[1] = {x - 20, y - 20, x + 20, y + 20};
            status[1] = readPosition1();
        }
    }
    if (type == 2) status[2] = readPosition2();
    if (type == 3) {
        status[3] = readPosition3();
        readLetterBoard();
        resetMainMemory();
        storeBoardPicture({x + 22, y + 14, x + 449, y + 274});
    }
    if (type == 4) {
        status[5] = readPosition5();
        resetMainMemory();
        resetLetterMemory();
    }
    if (type == 6) {
        status[7] = readPosition7();
        resetMainMemory();
        resetLetterMemory();
    }
    if (type == 8) status[6] = readPosition6();
    if (type == 7) status[0] = readPosition0();

    cacheRegionPictures(status);
    noteCardRedraw();
    lastStatus_ = status;
    return status;
}

void GameScreen::storeBoardPicture(const Rect& rect) {
    boardPictureRect = rect;
    boardPicture.setBitmap(cutRegion(gameWindow, rect));
}

void GameScreen::cacheRegionPictures(const std::string& status) {
    for (int k = 0; k < kRegionCount && k < static_cast<int>(status.size()); ++k) {
        if (status[k] == 'X' && !regionPictures[k].hasBitmap()) {
            regionPictures[k].setBitmap(cutRegion(gameWindow, regions[k]));
        }
    }
}

}  // namespace brisquel::screen
