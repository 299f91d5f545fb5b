/*
 * Turns what the game window shows into a status string with one character per screen element,
 * updating board memory and stored pictures on the way. The game area has to be located first; the
 * screen type then decides which elements are read and which card memories are reset. The new
 * string drives picture caching and redraw tracking before it becomes the last status.
 */
#include "engine/card_memory.h"
#include "screen/game_screen.h"
#include "screen/matching.h"
#include "screen/mouse.h"

namespace brisquel::screen {

const std::string statusTemplate(kStatusLength, '.');

std::string GameScreen::readScreenStatus() {
    if (!locateGameArea()) return statusTemplate;
    if (lastStatus_.empty()) lastStatus_ = statusTemplate;
    // While the primary button is held, nothing is read and the previous status is repeated; the
    // line above makes that a string of dots when no reading exists yet.
    if (mouse.isPrimaryButtonDown()) return lastStatus_;

    std::string status = statusTemplate;
    const std::int32_t x = originX;
    const std::int32_t y = originY;
    const ScreenType type = game_.screenType.load();
    CardBoards& boards = game_.boards;
    const auto read = [&](StatusPosition k) { status[k] = readElement(k); };
    if (type == kMainBoardScreen) {
        read(kMainBoardUpperButtonAt);
        read(kMainBoardLowerButtonAt);
        readMainBoard();
        // Each board screen resets the other board's memory, and the round-over and end-box
        // screens reset both. The remaining types call neither reset.
        boards.resetLetterMemory();
        storeBoardPicture({x + 1, y - 15, x + 490, y + 341});
    } else {
        boards.clearMainBoard();
    }
    if (type == kWelcomeScreen) {
        read(kWelcomeButtonAt);
        if (status[kWelcomeButtonAt] == '.') {
            // The button of the second welcome look sits at the origin itself.
            regions[kWelcomeButtonAt] = {x - 20, y - 20, x + 20, y + 20};
            read(kWelcomeButtonAt);
        }
    }
    if (type == kSummaryScreen) read(kSummaryButtonAt);
    if (type == kLetterBoardScreen) {
        read(kLetterBoardButtonAt);
        readLetterBoard();
        boards.resetMainMemory();
        storeBoardPicture({x + 22, y + 14, x + 449, y + 274});
    }
    if (type == kRoundOverScreen) {
        read(kRoundOverButtonAt);
        boards.resetMainMemory();
        boards.resetLetterMemory();
    }
    if (type == kEndBoxScreen) {
        read(kPlayAgainButtonAt);
        boards.resetMainMemory();
        boards.resetLetterMemory();
    }
    if (type == kTrophyScreen) read(kTrophyButtonAt);
    if (type == kTitleScreen) read(kTitleButtonAt);

    cacheRegionPictures(status);
    noteCardRedraw();
    noteButtonRedraw(status);
    // Assigned only after the calls above have run with the new status.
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
        // A slot that already holds a picture keeps it, so a later look of the same element does
        // not replace the first one cut.
        if (status[k] == 'X' && !picture.hasBitmap()) {
            picture.setBitmap(matcher.cutRegion(gameWindow, regions[static_cast<std::size_t>(k)]));
        }
    }
}

}  // namespace brisquel::screen
