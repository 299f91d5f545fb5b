/*
 * Edits a private copy of the settings: apart from the speed repair, the caller's record stays
 * untouched, and the settings file changes only when save() writes the copy.
 */
#include "control/options_model.h"

#include <cstdio>
#include <utility>

#include "settings/config.h"

namespace brisquel {

OptionsModel::OptionsModel(Settings& settings, ProgramPlace place) : place_(std::move(place)) {
    // The repair comes before the copy, so the edited values start with the repaired speed too.
    repairPlaySpeed(settings);
    values_ = settings;
}

std::string OptionsModel::speedCaption() const {
    char caption[48];
    std::snprintf(caption, sizeof caption, "Play Speed        %d  ", values_.playSpeed);
    return caption;
}

void OptionsModel::setPlaySpeed(int speed) {
    values_.playSpeed = speed;
}

void OptionsModel::setFlag(bool Settings::*flag, bool on) {
    // Read before the write, so only a change from true to false resets the play time; clearing
    // another flag leaves it alone.
    const bool playedAgain = values_.alwaysPlayAgain;
    values_.*flag = on;
    if (playedAgain && !values_.alwaysPlayAgain) values_.playTime = kPlayTimeNeverStop;
}

void OptionsModel::choosePlayTime(int index) {
    values_.playTime = index;
    values_.alwaysPlayAgain = true;
}

void OptionsModel::setSoundFile(std::string file) {
    values_.soundFile = std::move(file);
}

void OptionsModel::restoreDefaults() {
    values_ = Settings{};
}

std::string OptionsModel::soundToPlay() const {
    if (values_.soundFile.empty()) return {};
    return resolveProgramPath(place_.folder(), values_.soundFile);
}

bool OptionsModel::save() const {
    return saveSettings(place_, values_);
}

std::string OptionsModel::settingsPath() const {
    return CConfig(place_).path();
}

}  // namespace brisquel
