#pragma once

#include <atomic>

namespace brisquel {

// Which screen of the game shows: 0 not located, 1 to 8 the screen types. Written by the
// screen reading on the user-interface thread, read by the solver's worker.
extern std::atomic<int> screenType;

}  // namespace brisquel
