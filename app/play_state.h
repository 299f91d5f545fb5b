#pragma once

#include <cstdint>

#include "platform/geometry.h"
#include "screen/game_screen.h"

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

// The play loop's state and the statistics of one main window; user-interface thread only.
struct PlayState {
    screen::PlayFlags flags;
    std::uint32_t playHintTick = 0;
    platform::Point guardAnchor{0, 0};
    std::uint32_t guardTick = 0;
    // Set when an auto-play run starts: its first tick starts the guard's first still-held period.
    bool guardRunStart = true;
    bool foregroundGrace = false;

    // The statistics of this run.
    int gamesPlayed = 0;
    int tokensTotal = 0;
    int highScore = 0;
    bool gameEndArmed = true;
};

}  // namespace brisquel
