/*
 * Defines play-loop variables and statistics at namespace level, and a function that sets them
 * back: guardRunStart and gameEndArmed to true, the rest to false, zero or the origin.
 */
#include "app/play_state.h"

#include "settings/play_flags.h"

namespace brisquel {

std::uint32_t playHintTick = 0;
platform::Point guardAnchor{0, 0};
std::uint32_t guardTick = 0;
bool guardRunStart = true;
bool foregroundGrace = false;

int gamesPlayed = 0;
int tokensTotal = 0;
int highScore = 0;
bool gameEndArmed = true;

void resetPlayState() {
    autoPlayRunning = false;
    playHintMode = false;
    playHintTick = 0;
    guardAnchor = {0, 0};
    guardTick = 0;
    guardRunStart = true;
    foregroundGrace = false;
    gamesPlayed = 0;
    tokensTotal = 0;
    highScore = 0;
    gameEndArmed = true;
}

}  // namespace brisquel
