#include <algorithm>

#include "screen/game_screen.h"

namespace brisquel::screen {

namespace {

// Auto-play that went this long without a press while a board shows is stalled, unless its
// ticks are so slow that two of them and a second take longer.
constexpr std::uint32_t kStallMs = 5000;
// Auto-play that has not asked for a move for this long is not running: two of its slowest
// ticks.
const std::uint32_t kNotPlayingMs = 2 * playSpeedPeriodMs(kSlowestPlaySpeed);

}  // namespace

void GameScreen::notePlayAsked(const Settings& settings) {
    const std::uint32_t now = host_.clock.tickCount();
    if (now - lastAskTick_ >= kNotPlayingMs) idleSince_ = now;
    lastAskTick_ = now;
    stallMs_ = std::max(kStallMs, 2 * playSpeedPeriodMs(settings.playSpeed) + 1000);
}

StallCause GameScreen::notePress() {
    idleSince_ = host_.clock.tickCount();
    return StallCause::None;
}

std::string_view GameScreen::stallReason() {
    // The screen last located: while the user holds the button, no screen is read.
    if (!isReady() || (placeType_ != kMainBoardScreen && placeType_ != kLetterBoardScreen))
        return {};
    const std::uint32_t now = host_.clock.tickCount();
    if (now - lastAskTick_ >= kNotPlayingMs || now - idleSince_ < stallMs_) return {};
    switch (stallCause_) {
        case StallCause::None:
            return {};
        case StallCause::NothingChosen:
            return "No card to turn";
        case StallCause::WaitingForPage:
            return "Waiting for the page";
        case StallCause::GameMoved:
            return "Game moved";
        case StallCause::CardNotOnBoard:
            return "Card not on the board";
        case StallCause::OutsideWindow:
            return "Card outside the window";
        case StallCause::NotInFront:
            return "Game not in front";
        case StallCause::Covered:
            return "Game window covered";
        case StallCause::ButtonHeld:
            return "Mouse button held";
    }
    return {};
}

}  // namespace brisquel::screen
