#pragma once

#include <cstdint>

#include "platform/geometry.h"
#include "screen/game_screen.h"

namespace brisquel {

// Window timers of the main window, by id.
enum TimerId : int {
    kHideToTrayTimer = 103,
    kWatchTimer = 104,
    kAutoPlayTimer = 105,
    kPlayTimeTimer = 106,
    kClockTimer = 107,
    kClockEnableTimer = 108,
    kForegroundTimer = 109,
    kHintWaitTimer = 110,
    kStepWaitTimer = 112,
};

// The watch tick looks at the game this often.
inline constexpr std::uint32_t kWatchPeriodMs = 500;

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
