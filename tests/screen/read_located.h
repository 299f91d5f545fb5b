#pragma once

#include <gtest/gtest.h>

#include <string>

#include "screen/game_screen.h"

namespace brisquel::testing {

// Reads the screen until it is recognised: a new screen may lie away from the last hit, and an
// unlocated game is found within one cycle of search regions.
inline std::string readLocated(screen::GameScreen& screen) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        const std::string status = screen.readScreenStatus();
        if (screen.game().screenType.load() != kNoScreen) return status;
    }
    ADD_FAILURE() << "screen not located";
    return {};
}

}  // namespace brisquel::testing
