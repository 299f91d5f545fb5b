/*
 * Picks the window the game is read from and turns the game's origin into button rectangles. The
 * origin ties the two together: locateGameArea calls findGameWindow first, sets the origin from
 * the mark it finds, then calls computeRegions. An origin left by an earlier attempt makes the
 * next window search stricter.
 */
#include "screen/game_screen.h"

#include "screen/matching.h"
#include "screen/window_discovery.h"

namespace brisquel::screen {

GameScreen::GameScreen(GameState& game, const platform::Host& host)
    : matcher(host.desktop),
      mouse(host),
      recog([this](WindowHandle window, const Rect& rect) {
          // Cuts of the game window come from the matcher's latest capture, so text is only as
          // fresh as the last captureFrom.
          return matcher.cutRegion(window, rect);
      }),
      game_(game),
      host_(host) {
    game_.boards.resetMainMemory();
    game_.boards.resetLetterMemory();
}

GameScreen::~GameScreen() = default;

bool GameScreen::findGameWindow() {
    platform::Desktop& desktop = host_.desktop;
    const WindowHandle root = desktop.desktopWindow();
    gameWindow = platform::kNoWindow;

    if (lockedWindow_ != platform::kNoWindow && lockedWindow_ != root &&
        desktop.isWindow(lockedWindow_)) {
        const auto info = desktop.windowInfo(lockedWindow_);
        if (info && info->visible && !info->minimised) {
            gameWindow = lockedWindow_;
            return true;
        }
    }

    for (WindowHandle w : listCandidateWindows(desktop)) {
        if (w == ownWindow_ || w == root) continue;
        gameWindow = w;
        break;
    }

    // Origin (0, 0) stands for not located; the first candidate is then returned unconfirmed and
    // unlocked.
    const bool located = originX != 0 || originY != 0;
    if (located && lockedWindow_ == platform::kNoWindow && gameWindow != platform::kNoWindow) {
        // Lock the window only when it is the one actually visible at the game's place.
        const auto origin = windowPointToScreen(desktop, gameWindow, originX, originY);
        if (origin && topLevelAncestor(desktop, desktop.windowAt(*origin)) == gameWindow)
            lockedWindow_ = gameWindow;
    }
    // Reached when the locked window no longer shows and another candidate, or none, took its
    // place, or when the origin check refused the lock. Returning false makes locateGameArea zero
    // the origin, so the next call can accept a new candidate.
    if (located && lockedWindow_ != gameWindow) {
        lockedWindow_ = platform::kNoWindow;
        gameWindow = platform::kNoWindow;
        return false;
    }
    return gameWindow != platform::kNoWindow;
}

// Must run again whenever the origin changes. With origin (500, 20), the welcome button's
// rectangle is {36, 498, 411, 595}.
void GameScreen::computeRegions() {
    const std::int32_t x = originX;
    const std::int32_t y = originY;
    regions[kTitleButtonAt] = {x + 1, y - 13, x + 76, y + 14};
    regions[kWelcomeButtonAt] = {x - 464, y + 478, x - 89, y + 575};
    regions[kSummaryButtonAt] = {x + 90, y + 117, x + 310, y + 209};
    regions[kLetterBoardButtonAt] = {x + 219, y + 296, x + 282, y + 320};
    regions[kMainBoardUpperButtonAt] = {x + 349, y - 6, x + 420, y + 35};
    regions[kRoundOverButtonAt] = {x + 208, y - 209, x + 268, y - 186};
    regions[kTrophyButtonAt] = {x - 24, y - 21, x + 96, y + 24};
    regions[kMainBoardLowerButtonAt] = {x + 179, y + 368, x + 313, y + 412};
}

}  // namespace brisquel::screen
