/*
 * Carries the user's choices between the Settings record and the settings file by way of one
 * table, kSettingsFields. Loading and saving both walk that table, and the type of a row's member
 * pointer decides how its value is read and turned into text. loadSettings reads every row first
 * and repairs the record afterwards; saveSettings collects every row's text and hands the lot to
 * CConfig in one call. A choice added as a row is therefore loaded and saved without further code.
 */
#include "settings/settings.h"

#include <algorithm>
#include <type_traits>
#include <variant>
#include <vector>

#include "settings/config.h"

namespace brisquel {

const std::array<SettingsField, 9> kSettingsFields = {{
    {"SPEED", "PlaySpeed:", "PlaySpeed", &Settings::playSpeed},
    {"GENERAL", "AlwaysHint:", "AlwaysHint", &Settings::alwaysHint},
    {"GENERAL", "MinimizeToTray:", "MinimizeToTray", &Settings::minimizeToTray},
    {"GENERAL", "AlwaysOnTop:", "AlwaysOnTop", &Settings::alwaysOnTop},
    {"AUTO-PLAY", "AlwaysPlayAgain:", "AlwaysPlayAgain", &Settings::alwaysPlayAgain},
    {"AUTO-PLAY", "PlayTime:", "PlayTime", &Settings::playTime},
    // Only 1 turns it on: an unknown value leaves the guessing solver.
    {"AUTO-PLAY", "SmartPlay:", "SmartPlay", &Settings::smartPlay, true},
    {"SOUND", "PlaySoundOnStart2:", "PlaySoundOnStart", &Settings::playSoundOnStart},
    {"SOUND", "SoundFile:", "SoundFile", &Settings::soundFile},
}};

namespace {

// Reads one choice from the file into the record, its default where the file has none.
void readField(const CConfig& config, const SettingsField& field, Settings& settings) {
    const Settings defaults;
    // The lambda is instantiated once for each member type the variant can hold, so the branches
    // must be `if constexpr`: assigning a string to an int member would not compile.
    std::visit(
        [&](auto member) {
            using Value = std::remove_cvref_t<decltype(settings.*member)>;
            if constexpr (std::is_same_v<Value, std::string>) {
                settings.*member = config.getString(field.section, field.key, defaults.*member);
            } else if constexpr (std::is_same_v<Value, bool>) {
                const int value = config.getInt(field.section, field.key, defaults.*member ? 1 : 0);
                // A stored 2 turns AlwaysHint on but leaves SmartPlay off.
                settings.*member = field.onlyOneTurnsOn ? value == 1 : value != 0;
            } else {
                settings.*member = config.getInt(field.section, field.key, defaults.*member);
            }
        },
        field.member);
}

}  // namespace

std::string fieldText(const Settings& settings, const SettingsField& field) {
    return std::visit(
        [&](auto member) -> std::string {
            using Value = std::remove_cvref_t<decltype(settings.*member)>;
            if constexpr (std::is_same_v<Value, std::string>) {
                return settings.*member;
            } else {
                // The cast makes a flag "1" or "0", which getInt reads back.
                return std::to_string(static_cast<int>(settings.*member));
            }
        },
        field.member);
}

std::uint32_t playSpeedPeriodMs(int playSpeed) {
    // Clamped before the cast, as a negative speed would wrap to a huge unsigned one. Speed 2
    // gives 602 ms, 0 gives 301 and 12 gives 3010.
    const int speed = std::clamp(playSpeed, kFastestPlaySpeed, kSlowestPlaySpeed);
    return static_cast<std::uint32_t>(speed) * kPlaySpeedStepMs;
}

void repairPlaySpeed(Settings& settings) {
    // Unlike the clamp in playSpeedPeriodMs, a stored 11 becomes the default 2, not 10.
    if (settings.playSpeed < kFastestPlaySpeed || settings.playSpeed > kSlowestPlaySpeed)
        settings.playSpeed = Settings{}.playSpeed;
}

void repairPlayAgain(Settings& settings) {
    if (settings.playTime < kPlayTimeNeverStop) settings.alwaysPlayAgain = true;
}

Settings loadSettings(const ProgramPlace& place) {
    const CConfig config(place);
    Settings settings;
    for (const SettingsField& field : kSettingsFields) readField(config, field, settings);
    // The repairs change only the record returned; nothing is written to the file here.
    repairPlaySpeed(settings);
    repairPlayAgain(settings);
    return settings;
}

bool saveSettings(const ProgramPlace& place, const Settings& settings) {
    std::vector<ProfileEntry> entries;
    entries.reserve(kSettingsFields.size());
    for (const SettingsField& field : kSettingsFields)
        entries.push_back({field.section, field.key, fieldText(settings, field)});
    return CConfig(place).writeAll(entries);
}

}  // namespace brisquel
