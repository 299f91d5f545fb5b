#pragma once

#include <QDialog>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSlider;

namespace brisquel {

struct Settings;

// The options dialog: fills its controls from the settings in memory and, on OK, writes every
// value to the settings file. It changes the settings in memory only to repair a play speed
// outside 1 to 10. Each control's object name is its number ("1045" the speed slider).
class CProgramOptions : public QDialog {
  public:
    static constexpr int kPlayTimeNeverStop = 6;

    explicit CProgramOptions(QWidget* parent = nullptr);

    // Members in, controls out.
    void LoadFromSettings();
    // Controls in, then every key written in order; false when the settings file could not
    // be written.
    bool SaveToSettings();

    // OK: saves (telling the user when that fails), makes the solver search afresh, closes.
    void accept() override;

    QPushButton* m_btnBrowse = nullptr;
    QPushButton* m_btnPlaySound = nullptr;
    QSlider* m_sliderSpeed = nullptr;
    QComboBox* m_comboPlayTime = nullptr;
    bool m_bAlwaysOnTop = false;
    bool m_bAlwaysHint = false;
    bool m_bMinimizeToTray = false;
    bool m_bAlwaysPlayAgain = false;
    bool m_bSmartPlay = false;
    bool m_bPlaySoundOnStart = false;
    std::string m_strSoundFile;

  private:
    void createControls();
    void OnInitDialog();
    // Moves the check boxes and the file name between members and controls; `fromControls`
    // reads the controls.
    void UpdateData(bool fromControls);
    // Shows the values of a settings record in the members and controls: the settings in
    // memory on opening, a fresh record for Default.
    void ShowValues(const Settings& values);
    void ShowSpeedCaption();

    void OnPlaySoundOnStart();
    void OnAlwaysPlayAgain();
    void OnPlayTimeChanged();
    void OnPlaySound();
    void OnBrowse();
    void OnDefault();

    QCheckBox* m_checkAlwaysOnTop = nullptr;
    QCheckBox* m_checkAlwaysHint = nullptr;
    QCheckBox* m_checkMinimizeToTray = nullptr;
    QCheckBox* m_checkAlwaysPlayAgain = nullptr;
    QCheckBox* m_checkSmartPlay = nullptr;
    QCheckBox* m_checkPlaySoundOnStart = nullptr;
    QLineEdit* m_editSoundFile = nullptr;
    QGroupBox* m_groupSpeed = nullptr;
};

}  // namespace brisquel
