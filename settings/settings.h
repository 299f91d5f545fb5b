#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <variant>

#include "settings/program_path.h"

namespace brisquel {

// The play speed runs from 1 (fastest) to 10 (slowest); each step of it adds this much to an
// auto-play tick and to the pause between two clicks.
inline constexpr int kFastestPlaySpeed = 1;
inline constexpr int kSlowestPlaySpeed = 10;
inline constexpr std::uint32_t kPlaySpeedStepMs = 301;

// The play time is an index: 0 to 5 stop auto-play after these many hours, 6 never stops.
inline constexpr std::array<std::uint32_t, 6> kPlayTimeHours = {1, 2, 4, 8, 16, 24};
inline constexpr int kPlayTimeNeverStop = 6;

// The user's choices, as the options dialog stores them. The start values are the defaults,
// so a missing settings file gives exactly these.
struct Settings {
    // kFastestPlaySpeed to kSlowestPlaySpeed: see playSpeedPeriodMs.
    int playSpeed = 2;
    bool alwaysHint = true;
    bool minimizeToTray = false;
    bool alwaysOnTop = true;
    bool alwaysPlayAgain = true;
    // An index of kPlayTimeHours, or kPlayTimeNeverStop.
    int playTime = kPlayTimeNeverStop;
    bool playSoundOnStart = false;
    // Relative names are taken from the program's folder (resolveProgramPath).
    std::string soundFile = "Zentorra.wav";
    // Auto-play and hints play the main board from memory instead of guessing (off: the
    // guessing solver).
    bool smartPlay = false;
};

// One choice of the record: where the settings file keeps it, the member that holds it, and the
// name a bug report lists it by. The member's start value in Settings is its default.
struct SettingsField {
    const char* section;
    const char* key;
    const char* name;
    std::variant<int Settings::*, bool Settings::*, std::string Settings::*> member;
    // A flag that only the value 1 turns on; any other, also an unknown one, leaves it off.
    // Other flags are on for every value but 0.
    bool onlyOneTurnsOn = false;
};

// Every choice of the record, in the order the settings file holds them.
extern const std::array<SettingsField, 9> kSettingsFields;

// A choice's value as the settings file writes it: numbers and flags in decimal, texts as they
// are.
std::string fieldText(const Settings& settings, const SettingsField& field);

// How long an auto-play tick and the pause between two clicks last at a play speed, the speed
// held inside its range.
std::uint32_t playSpeedPeriodMs(int playSpeed);

// A play speed outside its range becomes the default one.
void repairPlaySpeed(Settings& settings);
// A limited play time always plays again: playing stops when the time is up, not at the end of
// a game.
void repairPlayAgain(Settings& settings);

// The settings as the settings file holds them, repaired as above; the defaults where it holds
// nothing.
Settings loadSettings(const ProgramPlace& place);
// Writes every choice to the settings file in one replace: all of them are kept or, when the
// file cannot be written (false), none.
bool saveSettings(const ProgramPlace& place, const Settings& settings);

}  // namespace brisquel
