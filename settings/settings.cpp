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
    return config.GetInt(key.section, key.name, defaultValue);
}

bool readFlag(const CConfig& config, const Key& key, bool defaultValue) {
    return readInt(config, key, defaultValue ? 1 : 0) != 0;
}

ProfileEntry entry(const Key& key, std::string value) {
    return {key.section, key.name, std::move(value)};
}

ProfileEntry entry(const Key& key, int value) {
    return entry(key, std::to_string(value));
}

}  // namespace

std::uint32_t playSpeedPeriodMs(int playSpeed) {
    const int speed = std::clamp(playSpeed, kFastestPlaySpeed, kSlowestPlaySpeed);
    return static_cast<std::uint32_t>(speed) * kPlaySpeedStepMs;
}

void repairPlaySpeed(Settings& settings) {
    if (settings.PlaySpeed < kFastestPlaySpeed || settings.PlaySpeed > kSlowestPlaySpeed)
        settings.PlaySpeed = Settings{}.PlaySpeed;
}

void repairPlayAgain(Settings& settings) {
    if (settings.PlayTime < kPlayTimeNeverStop) settings.AlwaysPlayAgain = true;
}

Settings LoadSettings(const ProgramPlace& place) {
    const CConfig config(place);
    const Settings defaults;
    Settings settings;
    settings.PlaySpeed = readInt(config, kPlaySpeedKey, defaults.PlaySpeed);
    settings.AlwaysHint = readFlag(config, kAlwaysHintKey, defaults.AlwaysHint);
    settings.MinimizeToTray = readFlag(config, kMinimizeToTrayKey, defaults.MinimizeToTray);
    settings.AlwaysOnTop = readFlag(config, kAlwaysOnTopKey, defaults.AlwaysOnTop);
    settings.AlwaysPlayAgain = readFlag(config, kAlwaysPlayAgainKey, defaults.AlwaysPlayAgain);
    settings.PlayTime = readInt(config, kPlayTimeKey, defaults.PlayTime);
    settings.PlaySoundOnStart = readFlag(config, kPlaySoundOnStartKey, defaults.PlaySoundOnStart);
    settings.SoundFile =
        config.GetString(kSoundFileKey.section, kSoundFileKey.name, defaults.SoundFile);
    // Only 1 turns it on: an unknown value leaves the guessing solver.
    settings.SmartPlay = readInt(config, kSmartPlayKey, defaults.SmartPlay ? 1 : 0) == 1;
    repairPlaySpeed(settings);
    repairPlayAgain(settings);
    return settings;
}

bool SaveSettings(const ProgramPlace& place, const Settings& settings) {
    return CConfig(place).WriteAll({
        entry(kPlaySpeedKey, settings.PlaySpeed),
        entry(kAlwaysHintKey, settings.AlwaysHint),
        entry(kMinimizeToTrayKey, settings.MinimizeToTray),
        entry(kAlwaysOnTopKey, settings.AlwaysOnTop),
        entry(kAlwaysPlayAgainKey, settings.AlwaysPlayAgain),
        entry(kPlayTimeKey, settings.PlayTime),
        entry(kSmartPlayKey, settings.SmartPlay),
        entry(kPlaySoundOnStartKey, settings.PlaySoundOnStart),
        entry(kSoundFileKey, settings.SoundFile),
    });
}

}  // namespace brisquel
