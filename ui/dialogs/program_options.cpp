/*
 * Builds the options dialog in code, fills it from a settings record and writes a new record to
 * the settings file on OK. The check boxes and the sound file name are mirrored in members, and
 * updateData copies the whole set one way or the other. The play time and speed have no mirror:
 * their controls hold the value. Handlers read the controls into the members before acting, so a
 * write back to the controls does not undo the user's other edits.
 */
#include "ui/dialogs/program_options.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <string>
#include <utility>

#include "platform/sound/sound.h"
#include "settings/config.h"
#include "settings/program_path.h"
#include "ui/dialogs/dialog_units.h"

namespace brisquel {
namespace {

// Works for controls whose constructor takes a text and a parent. The slider and the combo box
// have no such constructor and are made by hand. An id of 0 leaves the control without an object
// name.
template <typename Control>
Control* makeControl(QWidget* dialog, const DialogUnits& units, int id, const QString& caption,
                     int x, int y, int width, int height) {
    auto* control = new Control(caption, dialog);
    if (id != 0) control->setObjectName(QString::number(id));
    placeInUnits(*control, units, x, y, width, height);
    return control;
}

}  // namespace

// The settings are kept by reference and must outlive the dialog. The controls must exist before
// onInitDialog, which uses their pointers unchecked.
CProgramOptions::CProgramOptions(Settings& settings, const SoundIcons& icons, ProgramPlace place,
                                 QWidget* parent)
    : QDialog(parent), settings_(settings), place_(std::move(place)) {
    setWindowTitle(QStringLiteral("Program options"));
    // The customize hint turns off the default title bar buttons, leaving a title only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    createControls();
    onInitDialog(icons);
}

void CProgramOptions::createControls() {
    const DialogUnits units(*this);
    // The template's 212 x 151 units, and a column on the right for the solver's box.
    setFixedSize(units.x(300), units.y(151));

    // Group boxes first, so the controls inside them stay on top.
    makeControl<QGroupBox>(this, units, 0, QStringLiteral("General"), 7, 7, 83, 43);
    makeControl<QGroupBox>(this, units, 0, QStringLiteral("Auto play"), 93, 7, 112, 43);
    makeControl<QGroupBox>(this, units, 0, QStringLiteral("Sound"), 7, 52, 198, 39);
    groupSpeed_ =
        makeControl<QGroupBox>(this, units, 1001, QStringLiteral("Play Speed"), 7, 95, 198, 28);
    makeControl<QGroupBox>(this, units, 0, QStringLiteral("Solver"), 212, 7, 81, 43);

    auto* ok = makeControl<QPushButton>(this, units, 1, QStringLiteral("OK"), 23, 130, 50, 14);
    ok->setDefault(true);
    auto* cancel =
        makeControl<QPushButton>(this, units, 2, QStringLiteral("Cancel"), 143, 130, 50, 14);
    auto* byDefault =
        makeControl<QPushButton>(this, units, 1161, QStringLiteral("Default"), 83, 130, 50, 14);
    btnPlaySound_ = makeControl<QPushButton>(this, units, 1036, QString(), 162, 74, 15, 13);
    btnBrowse_ = makeControl<QPushButton>(this, units, 1037, QString(), 182, 74, 15, 13);

    sliderSpeed_ = new QSlider(Qt::Horizontal, this);
    sliderSpeed_->setObjectName(QStringLiteral("1045"));
    placeInUnits(*sliderSpeed_, units, 37, 104, 140, 14);
    editSoundFile_ = makeControl<QLineEdit>(this, units, 1040, QString(), 17, 74, 138, 12);

    checkAlwaysHint_ =
        makeControl<QCheckBox>(this, units, 1044, QStringLiteral("Always hint"), 13, 27, 66, 10);
    checkAlwaysOnTop_ =
        makeControl<QCheckBox>(this, units, 1043, QStringLiteral("Always on top"), 13, 16, 66, 10);
    comboPlayTime_ = new QComboBox(this);
    comboPlayTime_->setObjectName(QStringLiteral("1041"));
    placeInUnits(*comboPlayTime_, units, 139, 31, 57, 12);
    // The position in this list is the value that is stored: 0 is "1 hour" and 6 is "Never Stop".
    // Inserting or reordering entries would change what saved settings mean.
    comboPlayTime_->addItems({QStringLiteral("1 hour"), QStringLiteral("2 hour"),
                              QStringLiteral("4 hour"), QStringLiteral("8 hour"),
                              QStringLiteral("16 hour"), QStringLiteral("24 hour"),
                              QStringLiteral("Never Stop")});
    makeControl<QLabel>(this, units, 0, QStringLiteral("Play Time"), 100, 33, 33, 10);
    checkAlwaysPlayAgain_ = makeControl<QCheckBox>(
        this, units, 1042, QStringLiteral("Always play again"), 99, 18, 79, 10);
    checkPlaySoundOnStart_ = makeControl<QCheckBox>(
        this, units, 1047, QStringLiteral("Play sound on startup"), 18, 61, 88, 10);
    checkMinimizeToTray_ = makeControl<QCheckBox>(
        this, units, 1263, QStringLiteral("Minimize to tray"), 13, 38, 71, 8);
    // Slow stands on the right because the slider's range starts at the fastest speed: a larger
    // value means slower play.
    makeControl<QLabel>(this, units, 0, QStringLiteral("slow"), 177, 108, 14, 8);
    makeControl<QLabel>(this, units, 0, QStringLiteral("fast"), 21, 108, 14, 8);
    checkSmartPlay_ = makeControl<QCheckBox>(this, units, 1048, QStringLiteral("Play from memory"),
                                             218, 18, 72, 10);

    connect(ok, &QPushButton::clicked, this, &CProgramOptions::accept);
    connect(cancel, &QPushButton::clicked, this, &CProgramOptions::reject);
    connect(byDefault, &QPushButton::clicked, this, [this] { onDefault(); });
    connect(btnPlaySound_, &QPushButton::clicked, this, [this] { onPlaySound(); });
    connect(btnBrowse_, &QPushButton::clicked, this, [this] { onBrowse(); });
    // clicked and activated report only the user's actions, so setting these controls from code
    // does not run their handlers. With currentIndexChanged instead, merely showing stored
    // settings would tick "Always play again". The slider's valueChanged does fire for changes
    // from code.
    connect(checkPlaySoundOnStart_, &QCheckBox::clicked, this, [this] { onPlaySoundOnStart(); });
    connect(checkAlwaysPlayAgain_, &QCheckBox::clicked, this, [this] { onAlwaysPlayAgain(); });
    connect(comboPlayTime_, &QComboBox::activated, this, [this] { onPlayTimeChanged(); });
    connect(sliderSpeed_, &QSlider::valueChanged, this, [this] { showSpeedCaption(); });
}

void CProgramOptions::onInitDialog(const SoundIcons& icons) {
    // The range comes before the values are loaded, because a slider clamps any value to the range
    // it has at that time.
    sliderSpeed_->setRange(kFastestPlaySpeed, kSlowestPlaySpeed);
    sliderSpeed_->setTickPosition(QSlider::TicksBothSides);
    sliderSpeed_->setTickInterval(1);
    btnPlaySound_->setIcon(icons.play);
    btnBrowse_->setIcon(icons.browse);
    loadFromSettings();
}

void CProgramOptions::loadFromSettings() {
    // The repair comes first so that the slider is given a usable speed; it writes to the caller's
    // record.
    repairPlaySpeed(settings_);
    showValues(settings_);
}

void CProgramOptions::showValues(const Settings& values) {
    alwaysHint_ = values.alwaysHint;
    minimizeToTray_ = values.minimizeToTray;
    alwaysOnTop_ = values.alwaysOnTop;
    alwaysPlayAgain_ = values.alwaysPlayAgain;
    comboPlayTime_->setCurrentIndex(values.playTime);
    smartPlay_ = values.smartPlay;
    playSoundOnStart_ = values.playSoundOnStart;
    soundFile_ = values.soundFile;
    sliderSpeed_->setValue(values.playSpeed);
    // The slider stays silent when the new value equals the old one, so the caption is set
    // directly.
    showSpeedCaption();

    // The controls must be written before the two handlers run. Both start by reading the
    // controls, and would otherwise replace the new members with the old state.
    updateData(false);
    onPlaySoundOnStart();
    // Member and check box already agree here, so this call only enables or disables the play time
    // and does not reset it.
    onAlwaysPlayAgain();
}

bool CProgramOptions::saveToSettings() {
    updateData(true);
    // The record starts from defaults, so a field that is not set below is saved with its default.
    // The caller's record keeps its old values.
    Settings chosen;
    chosen.playSpeed = sliderSpeed_->value();
    chosen.alwaysHint = alwaysHint_;
    chosen.minimizeToTray = minimizeToTray_;
    chosen.alwaysOnTop = alwaysOnTop_;
    chosen.alwaysPlayAgain = alwaysPlayAgain_;
    chosen.playTime = comboPlayTime_->currentIndex();
    chosen.smartPlay = smartPlay_;
    chosen.playSoundOnStart = playSoundOnStart_;
    chosen.soundFile = soundFile_;
    return saveSettings(place_, chosen);
}

void CProgramOptions::accept() {
    // A failed save does not keep the dialog open: after the warning it closes as accepted.
    if (!saveToSettings()) {
        // A read-only folder or a full disk: the user learns that the choices were not kept.
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("The settings could not be saved to\n%1")
                                 .arg(QString::fromStdString(CConfig(place_).path())));
    }
    updateData(true);
    QDialog::accept();
}

// The members go stale as soon as the user edits something, so they are to be trusted only right
// after a read. The file name passes through as UTF-8 both ways.
void CProgramOptions::updateData(bool fromControls) {
    if (fromControls) {
        alwaysOnTop_ = checkAlwaysOnTop_->isChecked();
        alwaysHint_ = checkAlwaysHint_->isChecked();
        minimizeToTray_ = checkMinimizeToTray_->isChecked();
        alwaysPlayAgain_ = checkAlwaysPlayAgain_->isChecked();
        smartPlay_ = checkSmartPlay_->isChecked();
        playSoundOnStart_ = checkPlaySoundOnStart_->isChecked();
        soundFile_ = editSoundFile_->text().toStdString();
    } else {
        checkAlwaysOnTop_->setChecked(alwaysOnTop_);
        checkAlwaysHint_->setChecked(alwaysHint_);
        checkMinimizeToTray_->setChecked(minimizeToTray_);
        checkAlwaysPlayAgain_->setChecked(alwaysPlayAgain_);
        checkSmartPlay_->setChecked(smartPlay_);
        checkPlaySoundOnStart_->setChecked(playSoundOnStart_);
        editSoundFile_->setText(QString::fromStdString(soundFile_));
    }
}

void CProgramOptions::showSpeedCaption() {
    groupSpeed_->setTitle(QString::asprintf("Play Speed        %d  ", sliderSpeed_->value()));
}

// Switching the sound off only disables its controls; the file name stays and is still saved.
void CProgramOptions::onPlaySoundOnStart() {
    updateData(true);
    editSoundFile_->setEnabled(playSoundOnStart_);
    btnPlaySound_->setEnabled(playSoundOnStart_);
    btnBrowse_->setEnabled(playSoundOnStart_);
}

void CProgramOptions::onAlwaysPlayAgain() {
    // The old state must be taken before updateData overwrites it, as only a change from ticked to
    // unticked resets the time. With "4 hour" chosen, unticking selects the never-stop entry, and
    // ticking again does not bring "4 hour" back.
    const bool wasChecked = alwaysPlayAgain_;
    updateData(true);
    comboPlayTime_->setEnabled(alwaysPlayAgain_);
    if (wasChecked && !alwaysPlayAgain_) {
        comboPlayTime_->setCurrentIndex(kPlayTimeNeverStop);
    }
}

void CProgramOptions::onPlayTimeChanged() {
    // Reading first matters because the write below covers every check box and the file name, and
    // would discard edits not yet in the members.
    updateData(true);
    alwaysPlayAgain_ = true;
    updateData(false);
}

void CProgramOptions::onPlaySound() {
    updateData(true);
    // An empty name plays nothing; the text is taken from the edit line as it stands, before any
    // saving.
    if (soundFile_.empty()) return;
    playSoundFile(resolveProgramPath(place_.folder(), soundFile_));
}

void CProgramOptions::onBrowse() {
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("wav"));
    dialog.setNameFilter(QStringLiteral("*.wav"));
    // Cancelling leaves the earlier file name alone.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    soundFile_ = dialog.selectedFiles().front().toStdString();
    editSoundFile_->setText(QString::fromStdString(soundFile_));
}

void CProgramOptions::onDefault() {
    // Only the display changes: nothing is written until OK, and Cancel drops the defaults again.
    showValues(Settings{});
}

}  // namespace brisquel
