#pragma once

#include <QDialog>
#include <vector>

#include "control/options_model.h"
#include "settings/program_path.h"
#include "settings/settings.h"
#include "ui/dialogs/sound_icons.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSlider;

namespace brisquel {

// The options dialog: shows an OptionsModel in its controls and hands every change of a control
// to it; on OK the model writes every value to the settings file. The settings given change
// only when their play speed is out of range and is repaired. The sound buttons show the icons
// given. Each control's object name is its number ("1045" the speed slider). The settings file
// and relative sound files are those of `place`.
class CProgramOptions : public QDialog {
  public:
    CProgramOptions(Settings& settings, const SoundIcons& icons, ProgramPlace place,
                    QWidget* parent = nullptr);

    // OK: saves (telling the user when that fails), makes the solver search afresh, closes.
    void accept() override;

    const OptionsModel& model() const { return model_; }
    QPushButton* browseButton() const { return btnBrowse_; }
    QPushButton* playSoundButton() const { return btnPlaySound_; }
    QSlider* speedSlider() const { return sliderSpeed_; }
    QComboBox* playTimeCombo() const { return comboPlayTime_; }
    bool alwaysPlayAgain() const { return model_.values().alwaysPlayAgain; }

  private:
    // A check box and the choice it shows.
    struct FlagBox {
        QCheckBox* box;
        bool Settings::*flag;
    };

    void createControls();
    void bindControls();
    // Shows the model's values and enabled states in the controls.
    void showModel();
    void onBrowse();

    OptionsModel model_;
    // While the model's values go into the controls.
    bool showing_ = false;
    std::vector<FlagBox> flagBoxes_;
    QPushButton* btnOk_ = nullptr;
    QPushButton* btnCancel_ = nullptr;
    QPushButton* btnDefault_ = nullptr;
    QPushButton* btnBrowse_ = nullptr;
    QPushButton* btnPlaySound_ = nullptr;
    QSlider* sliderSpeed_ = nullptr;
    QComboBox* comboPlayTime_ = nullptr;
    QLineEdit* editSoundFile_ = nullptr;
    QGroupBox* groupSpeed_ = nullptr;
};

}  // namespace brisquel
