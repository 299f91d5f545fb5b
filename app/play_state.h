#pragma once

#include <cstdint>

#include "platform/geometry.h"

namespace brisquel {

// Window timers of the main window, by id.
enum TimerId : int {
    IDT_HIDE_TO_TRAY = 103,
    IDT_WATCH = 104,
    IDT_AUTOPLAY = 105,
    IDT_PLAY_TIME = 106,
    IDT_CLOCK = 107,
    IDT_CLOCK_ENABLE = 108,
    IDT_FOREGROUND = 109,
    IDT_HINT_WAIT = 110,
    IDT_STEP_WAIT = 112,
};

// State of the play loop that lives beside the flags autoPlayRunning and playHintMode; all of
// it is touched on the user-interface thread only.
extern std::uint32_t playHintTick;
extern platform::Point guardAnchor;
extern std::uint32_t guardTick;
// Set when an auto-play run starts: its first tick starts the guard's first still-held period.
extern bool guardRunStart;
extern bool foregroundGrace;

// The statistics of this run.
extern int gamesPlayed;
extern int tokensTotal;
extern int highScore;
extern bool gameEndArmed;

// Puts every value above back to its start value (for a fresh main window in the same process).
void resetPlayState();

}  // namespace brisquel
