/*
 * Maps the user's choices to keys of the settings file and back. Loading reads each key through a
 * CConfig for the given place, takes the value from a fresh Settings where a key is missing, and
 * repairs the result before returning it. Saving turns each choice into a section, a key and a
 * text, and hands the whole list to one writeAll call. Both directions use the same key constants,
 * so changing one moves reading and writing together.
 */
#include "settings/settings.h"

#include <algorithm>

#include "settings/config.h"

namespace brisquel {

namespace {

// Where each choice lives in the settings file: its section and its key.
struct Key {
    const char* section;
    const char* name;
};

// The colon is part of the key name, so the file holds "PlaySpeed:=2". Dropping it would leave
// values already stored unfound.
constexpr Key kPlaySpeedKey{"SPEED", "PlaySpeed:"};
constexpr Key kAlwaysHintKey{"GENERAL", "AlwaysHint:"};
constexpr Key kMinimizeToTrayKey{"GENERAL", "MinimizeToTray:"};
constexpr Key kAlwaysOnTopKey{"GENERAL", "AlwaysOnTop:"};
constexpr Key kAlwaysPlayAgainKey{"AUTO-PLAY", "AlwaysPlayAgain:"};
constexpr Key kPlayTimeKey{"AUTO-PLAY", "PlayTime:"};
constexpr Key kSmartPlayKey{"AUTO-PLAY", "SmartPlay:"};
constexpr Key kPlaySoundOnStartKey{"SOUND", "PlaySoundOnStart2:"};
constexpr Key kSoundFileKey{"SOUND", "SoundFile:"};

int readInt(const CConfig& config, const Key& key, int defaultValue) {
    return config.getInt(key.section, key.name, defaultValue);
}

// Any number but 0 counts as on, so a stored 2 or -1 reads as true.
bool readFlag(const CConfig& config, const Key& key, bool defaultValue) {
    return readInt(config, key, defaultValue ? 1 : 0) != 0;
}

ProfileEntry entry(const Key& key, std::string value) {
    return {key.section, key.name, std::move(value)};
}

// Flags come through here too: a bool converts to int, so true is stored as "1" and false as "0".
ProfileEntry entry(const Key& key, int value) {
    return entry(key, std::to_string(value));
}

}  // namespace

// Clamping comes before the cast, so a negative speed cannot wrap to a huge period: 2 gives 602
// ms, -5 gives 301 ms and 50 gives 3010 ms.
std::uint32_t playSpeedPeriodMs(int playSpeed) {
    const int speed = std::clamp(playSpeed, kFastestPlaySpeed, kSlowestPlaySpeed);
    return static_cast<std::uint32_t>(speed) * kPlaySpeedStepMs;
}

// Goes back to the default instead of the nearest end: 11 becomes 2, not 10.
void repairPlaySpeed(Settings& settings) {
    if (settings.playSpeed < kFastestPlaySpeed || settings.playSpeed > kSlowestPlaySpeed)
        settings.playSpeed = Settings{}.playSpeed;
}

// Index 2 (4 hours) forces the flag on; index 6 leaves it as the user set it.
void repairPlayAgain(Settings& settings) {
    if (settings.playTime < kPlayTimeNeverStop) settings.alwaysPlayAgain = true;
}

Settings loadSettings(const ProgramPlace& place) {
    const CConfig config(place);
    const Settings defaults;
    Settings settings;
    settings.playSpeed = readInt(config, kPlaySpeedKey, defaults.playSpeed);
    settings.alwaysHint = readFlag(config, kAlwaysHintKey, defaults.alwaysHint);
    settings.minimizeToTray = readFlag(config, kMinimizeToTrayKey, defaults.minimizeToTray);
    settings.alwaysOnTop = readFlag(config, kAlwaysOnTopKey, defaults.alwaysOnTop);
    settings.alwaysPlayAgain = readFlag(config, kAlwaysPlayAgainKey, defaults.alwaysPlayAgain);
    settings.playTime = readInt(config, kPlayTimeKey, defaults.playTime);
    settings.playSoundOnStart = readFlag(config, kPlaySoundOnStartKey, defaults.playSoundOnStart);
    settings.soundFile =
        config.getString(kSoundFileKey.section, kSoundFileKey.name, defaults.soundFile);
    // Only 1 turns it on: an unknown value leaves the guessing solver.
    settings.smartPlay = readInt(config, kSmartPlayKey, defaults.smartPlay ? 1 : 0) == 1;
    // The repairs run after the reads because they judge the loaded values.
    repairPlaySpeed(settings);
    repairPlayAgain(settings);
    return settings;
}

bool saveSettings(const ProgramPlace& place, const Settings& settings) {
    return CConfig(place).writeAll({
        entry(kPlaySpeedKey, settings.playSpeed),
        entry(kAlwaysHintKey, settings.alwaysHint),
        entry(kMinimizeToTrayKey, settings.minimizeToTray),
        entry(kAlwaysOnTopKey, settings.alwaysOnTop),
        entry(kAlwaysPlayAgainKey, settings.alwaysPlayAgain),
        entry(kPlayTimeKey, settings.playTime),
        entry(kSmartPlayKey, settings.smartPlay),
        entry(kPlaySoundOnStartKey, settings.playSoundOnStart),
        entry(kSoundFileKey, settings.soundFile),
    });
}

}  // namespace brisquel
