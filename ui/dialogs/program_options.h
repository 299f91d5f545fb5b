#pragma once

#include <QDialog>
#include <string>

#include "settings/settings.h"
#include "ui/dialogs/sound_icons.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSlider;

namespace brisquel {

// The options dialog: fills its controls from the settings it is given and, on OK, writes every
// value to the settings file. It changes the settings given only to repair a play speed out of
// range. The sound buttons show the icons given. Each control's object name is its number ("1045"
// the speed slider). The settings file and relative sound files are those of `place`.
class CProgramOptions : public QDialog {
  public:
    CProgramOptions(Settings& settings, const SoundIcons& icons, ProgramPlace place,
                    QWidget* parent = nullptr);

    // Members in, controls out.
    void loadFromSettings();
    // Controls in, then every key written in order; false when the settings file could not
    // be written.
    bool saveToSettings();

    // OK: saves (telling the user when that fails), makes the solver search afresh, closes.
    void accept() override;

    QPushButton* browseButton() const { return btnBrowse_; }
    QPushButton* playSoundButton() const { return btnPlaySound_; }
    QSlider* speedSlider() const { return sliderSpeed_; }
    QComboBox* playTimeCombo() const { return comboPlayTime_; }
    bool alwaysPlayAgain() const { return alwaysPlayAgain_; }

  private:
    QPushButton* btnBrowse_ = nullptr;
    QPushButton* btnPlaySound_ = nullptr;
    QSlider* sliderSpeed_ = nullptr;
    QComboBox* comboPlayTime_ = nullptr;
    bool alwaysOnTop_ = false;
    bool alwaysHint_ = false;
    bool minimizeToTray_ = false;
    bool alwaysPlayAgain_ = false;
    bool smartPlay_ = false;
    bool playSoundOnStart_ = false;
    std::string soundFile_;

    void createControls();
    void onInitDialog(const SoundIcons& icons);
    // Moves the check boxes and the file name between members and controls; `fromControls`
    // reads the controls.
    void updateData(bool fromControls);
    // Shows the values of a settings record in the members and controls: the settings given on
    // opening, a fresh record for Default.
    void showValues(const Settings& values);
    void showSpeedCaption();

    void onPlaySoundOnStart();
    void onAlwaysPlayAgain();
    void onPlayTimeChanged();
    void onPlaySound();
    void onBrowse();
    void onDefault();

    QCheckBox* checkAlwaysOnTop_ = nullptr;
    QCheckBox* checkAlwaysHint_ = nullptr;
    QCheckBox* checkMinimizeToTray_ = nullptr;
    QCheckBox* checkAlwaysPlayAgain_ = nullptr;
    QCheckBox* checkSmartPlay_ = nullptr;
    QCheckBox* checkPlaySoundOnStart_ = nullptr;
    QLineEdit* editSoundFile_ = nullptr;
    QGroupBox* groupSpeed_ = nullptr;
    Settings& settings_;
    ProgramPlace place_;
};

}  // namespace brisquel
