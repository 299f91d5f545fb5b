#pragma once

#include "practice/practice_game.h"

namespace brisquel::practice::win32 {

// Shows the practice game in a native window, "Brisquel Practice", its frames at 1:1, and
// turns presses of the left button into clicks; every event of the game is printed as one line
// of JSON on standard output. Returns the exit status when the window closes, or a few seconds
// after the last game asked for ended.
int runPracticeWindow(const Options& options);

}  // namespace brisquel::practice::win32
