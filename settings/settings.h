#pragma once

#include <string>

namespace brisquel {

// The user's choices, as the options dialog stores them. The start values are the defaults,
// so a missing settings file gives exactly these.
struct Settings {
    // 1 (fastest) to 10: auto-play ticks and the pause between clicks last PlaySpeed * 301 ms.
    int PlaySpeed = 2;
    bool AlwaysHint = true;
    bool MinimizeToTray = false;
    bool AlwaysOnTop = true;
    bool AlwaysPlayAgain = true;
    // 0..5 for 1, 2, 4, 8, 16, 24 hours of auto-play; 6 never stops.
    int PlayTime = 6;
    bool PlaySoundOnStart = false;
    // Relative names are taken from the program's folder (ResolveProgramPath).
    std::string SoundFile = "Zentorra.wav";
    // Auto-play and hints play the main board from memory instead of guessing (off: the
    // guessing solver).
    bool SmartPlay = false;
};

// The process-wide record, read on the user-interface thread.
extern Settings settings;

// Fills `settings` from the settings file, then repairs it: PlaySpeed outside 1..10 becomes 2,
// and a limited play time always plays again.
void LoadSettings();

}  // namespace brisquel
