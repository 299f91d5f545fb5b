#pragma once

#include <string>

#include "settings/program_path.h"
#include "settings/settings.h"

namespace brisquel {

// The program options being edited: one settings record and the rules that keep its choices
// consistent while the user changes them. A window shows values() and the enabled states after
// every change and hands each change of a control to the matching setter.
class OptionsModel {
  public:
    // Opens the options on `settings`, repairing a play speed out of its range there as well,
    // since the window that opens the options plays with the same record. The settings file
    // and relative sound files are those of `place`.
    OptionsModel(Settings& settings, ProgramPlace place);

    const Settings& values() const { return values_; }

    // The sound file, its play button and its browse button work only with "Play sound on
    // startup"; the play-time list only with "Always play again".
    bool soundControlsEnabled() const { return values_.playSoundOnStart; }
    bool playTimeEnabled() const { return values_.alwaysPlayAgain; }

    // The caption of the play-speed box, with the speed chosen.
    std::string speedCaption() const;

    void setPlaySpeed(int speed);
    // Any of the check boxes. Unticking "Always play again" sets the play time back to "Never
    // Stop".
    void setFlag(bool Settings::*flag, bool on);
    // Choosing a play time ticks "Always play again".
    void choosePlayTime(int index);
    void setSoundFile(std::string file);
    // "Default": a fresh record.
    void restoreDefaults();

    // The file the sound button plays, the sound file taken from the program's folder when
    // relative; empty when no sound file is given.
    std::string soundToPlay() const;

    // Writes every choice to the settings file; false when it cannot be written, which
    // settingsPath() then names.
    bool save() const;
    std::string settingsPath() const;

  private:
    Settings values_;
    ProgramPlace place_;
};

}  // namespace brisquel
