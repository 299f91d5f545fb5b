#pragma once

#include <atomic>

#include "engine/card_memory.h"
#include "engine/screens.h"

namespace brisquel {

// What the screen reading learns of one game: the boards and memories, and which screen shows.
// The main window owns one per game screen and hands it to the screen reading and the solver.
struct GameState {
    // Written by the board reader on the user-interface thread; the solver searches copies.
    CardBoards boards;
    // Which screen of the game shows. Written by the screen reading on the user-interface
    // thread, read by the solver's worker, hence atomic.
    std::atomic<ScreenType> screenType{kNoScreen};
};

}  // namespace brisquel
