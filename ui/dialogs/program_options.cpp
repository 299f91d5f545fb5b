/*
 * Shows the program's settings in a dialog of fixed size and passes the user's changes to a model,
 * which holds the values and the rules. Construction runs in a set order: `createControls` builds
 * the widgets, `showModel` fills them from the model, and `bindControls` connects them last, so
 * the first filling is not taken for input. After that, most handlers change the model and call
 * `showModel` again, which brings dependent controls and captions up to date. Settings are saved
 * when the dialog is accepted.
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
#include "ui/dialogs/dialog_units.h"

namespace brisquel {
namespace {

// Serves the controls whose constructor takes a text and a parent; for a line edit the caption is
// its first content. The slider and the combo box have no such constructor and are built by hand.
// An id of 0 means that the control gets no object name, which suits frames and labels that nobody
// looks up.
template <typename Control>
Control* makeControl(QWidget* dialog, const DialogUnits& units, int id, const QString& caption,
                     int x, int y, int width, int height) {
    auto* control = new Control(caption, dialog);
    if (id != 0) control->setObjectName(QString::number(id));
    placeInUnits(*control, units, x, y, width, height);
    return control;
}

}  // namespace

CProgramOptions::CProgramOptions(Settings& settings, const SoundIcons& icons, ProgramPlace place,
                                 QWidget* parent)
    : QDialog(parent), model_(settings, std::move(place)) {
    setWindowTitle(QStringLiteral("Program options"));
    // With only the title asked for, the window has no close button. Escape still rejects the
    // dialog, as in any `QDialog`.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    createControls();
    // Must come before `showModel`, because a slider forces its value into the range it has at
    // that moment. Small numbers are fast, which is why the "fast" label stands at the left end.
    sliderSpeed_->setRange(kFastestPlaySpeed, kSlowestPlaySpeed);
    sliderSpeed_->setTickPosition(QSlider::TicksBothSides);
    sliderSpeed_->setTickInterval(1);
    btnPlaySound_->setIcon(icons.play);
    btnBrowse_->setIcon(icons.browse);
    showModel();
    bindControls();
}

void CProgramOptions::createControls() {
    const DialogUnits units(*this);
    // The template's 212 x 151 units, and a column on the right for the solver's box.
    setFixedSize(units.x(300), units.y(151));

    // Group boxes first, so the controls inside them stay on top.
    makeControl<QGroupBox>(this, units, 0, QStringLiteral("General"), 7, 7, 83, 43);
    makeControl<QGroupBox>(this, units, 0, QStringLiteral("Auto play"), 93, 7, 112, 43);
    makeControl<QGroupBox>(this, units, 0, QStringLiteral("Sound"), 7, 52, 198, 39);
    // Kept in a member because its title changes with the speed; the other frames are never
    // touched again.
    groupSpeed_ =
        makeControl<QGroupBox>(this, units, 1001, QStringLiteral("Play Speed"), 7, 95, 198, 28);
    makeControl<QGroupBox>(this, units, 0, QStringLiteral("Solver"), 212, 7, 81, 43);

    btnOk_ = makeControl<QPushButton>(this, units, 1, QStringLiteral("OK"), 23, 130, 50, 14);
    btnOk_->setDefault(true);
    btnCancel_ =
        makeControl<QPushButton>(this, units, 2, QStringLiteral("Cancel"), 143, 130, 50, 14);
    btnDefault_ =
        makeControl<QPushButton>(this, units, 1161, QStringLiteral("Default"), 83, 130, 50, 14);
    btnPlaySound_ = makeControl<QPushButton>(this, units, 1036, QString(), 162, 74, 15, 13);
    btnBrowse_ = makeControl<QPushButton>(this, units, 1037, QString(), 182, 74, 15, 13);

    sliderSpeed_ = new QSlider(Qt::Horizontal, this);
    sliderSpeed_->setObjectName(QStringLiteral("1045"));
    placeInUnits(*sliderSpeed_, units, 37, 104, 140, 14);
    editSoundFile_ = makeControl<QLineEdit>(this, units, 1040, QString(), 17, 74, 138, 12);

    auto* alwaysHint =
        makeControl<QCheckBox>(this, units, 1044, QStringLiteral("Always hint"), 13, 27, 66, 10);
    auto* alwaysOnTop =
        makeControl<QCheckBox>(this, units, 1043, QStringLiteral("Always on top"), 13, 16, 66, 10);
    comboPlayTime_ = new QComboBox(this);
    comboPlayTime_->setObjectName(QStringLiteral("1041"));
    placeInUnits(*comboPlayTime_, units, 139, 31, 57, 12);
    // The position in this list is the value stored as `playTime`: 2 is "4 hour" and 6 is "Never
    // Stop". Reordering the entries or inserting one before the end would change the meaning of
    // saved settings.
    comboPlayTime_->addItems({QStringLiteral("1 hour"), QStringLiteral("2 hour"),
                              QStringLiteral("4 hour"), QStringLiteral("8 hour"),
                              QStringLiteral("16 hour"), QStringLiteral("24 hour"),
                              QStringLiteral("Never Stop")});
    makeControl<QLabel>(this, units, 0, QStringLiteral("Play Time"), 100, 33, 33, 10);
    auto* alwaysPlayAgain = makeControl<QCheckBox>(
        this, units, 1042, QStringLiteral("Always play again"), 99, 18, 79, 10);
    auto* playSoundOnStart = makeControl<QCheckBox>(
        this, units, 1047, QStringLiteral("Play sound on startup"), 18, 61, 88, 10);
    auto* minimizeToTray = makeControl<QCheckBox>(
        this, units, 1263, QStringLiteral("Minimize to tray"), 13, 38, 71, 8);
    makeControl<QLabel>(this, units, 0, QStringLiteral("slow"), 177, 108, 14, 8);
    makeControl<QLabel>(this, units, 0, QStringLiteral("fast"), 21, 108, 14, 8);
    auto* smartPlay = makeControl<QCheckBox>(this, units, 1048, QStringLiteral("Play from memory"),
                                             218, 18, 72, 10);
    // Ties each check box to its field in `Settings`. `showModel` and `bindControls` both walk
    // this list, so a new check box needs only a row here to be filled and listened to.
    flagBoxes_ = {{alwaysOnTop, &Settings::alwaysOnTop},
                  {alwaysHint, &Settings::alwaysHint},
                  {minimizeToTray, &Settings::minimizeToTray},
                  {alwaysPlayAgain, &Settings::alwaysPlayAgain},
                  {smartPlay, &Settings::smartPlay},
                  {playSoundOnStart, &Settings::playSoundOnStart}};
}

void CProgramOptions::bindControls() {
    connect(btnOk_, &QPushButton::clicked, this, &CProgramOptions::accept);
    connect(btnCancel_, &QPushButton::clicked, this, &CProgramOptions::reject);
    connect(btnDefault_, &QPushButton::clicked, this, [this] {
        model_.restoreDefaults();
        showModel();
    });
    // An empty name from the model means that there is nothing to play.
    connect(btnPlaySound_, &QPushButton::clicked, this, [this] {
        const std::string sound = model_.soundToPlay();
        if (!sound.empty()) playSoundFile(sound);
    });
    connect(btnBrowse_, &QPushButton::clicked, this, [this] { onBrowse(); });
    // Every change of a box counts, whoever makes it; the changes the model's own values make
    // while they are shown are already in the model.
    for (const FlagBox& flagBox : flagBoxes_) {
        // The lambda keeps its own copy of the pair, since the loop's reference is gone by the
        // time a box is toggled.
        connect(flagBox.box, &QCheckBox::toggled, this, [this, flagBox](bool on) {
            if (showing_) return;
            model_.setFlag(flagBox.flag, on);
            // One flag can decide whether other controls are enabled, so the whole dialog is
            // refreshed, not just this box.
            showModel();
        });
    }
    // `activated` fires only for a choice made by the user, so setting the index in `showModel`
    // does not come back here and needs no guard.
    connect(comboPlayTime_, &QComboBox::activated, this, [this](int index) {
        model_.choosePlayTime(index);
        showModel();
    });
    // `valueChanged` also fires when `showModel` moves the slider; the model then gets back the
    // value it already holds. Only the caption depends on the speed, so a full refresh is not
    // needed.
    connect(sliderSpeed_, &QSlider::valueChanged, this, [this](int speed) {
        model_.setPlaySpeed(speed);
        groupSpeed_->setTitle(QString::fromStdString(model_.speedCaption()));
    });
    // The model follows every keystroke, so the play button uses the text as it stands, without
    // waiting for Enter.
    connect(editSoundFile_, &QLineEdit::textChanged, this,
            [this](const QString& text) { model_.setSoundFile(text.toStdString()); });
}

// Copies the model into the controls. While `showing_` is set, the check boxes' handler returns at
// once; otherwise the first `setChecked` that changes a box would call `showModel` again from
// inside this one.
void CProgramOptions::showModel() {
    showing_ = true;
    const Settings& values = model_.values();
    for (const FlagBox& flagBox : flagBoxes_) flagBox.box->setChecked(values.*flagBox.flag);
    comboPlayTime_->setCurrentIndex(values.playTime);
    comboPlayTime_->setEnabled(model_.playTimeEnabled());
    sliderSpeed_->setValue(values.playSpeed);
    groupSpeed_->setTitle(QString::fromStdString(model_.speedCaption()));
    const QString soundFile = QString::fromStdString(values.soundFile);
    // `setText` moves the cursor to the end and clears the undo history even for an equal text, so
    // ticking a box would disturb a half-edited file name.
    if (editSoundFile_->text() != soundFile) editSoundFile_->setText(soundFile);
    // The casts give the list one common element type, which the compiler cannot work out from
    // three different pointers.
    for (QWidget* sound : {static_cast<QWidget*>(editSoundFile_),
                           static_cast<QWidget*>(btnPlaySound_), static_cast<QWidget*>(btnBrowse_)})
        sound->setEnabled(model_.soundControlsEnabled());
    showing_ = false;
}

// Runs for the OK button and for Enter. A failed save brings up a warning, and the dialog still
// closes as accepted after it.
void CProgramOptions::accept() {
    if (!model_.save()) {
        // A read-only folder or a full disk: the user learns that the choices were not kept.
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("The settings could not be saved to\n%1")
                                 .arg(QString::fromStdString(model_.settingsPath())));
    }
    QDialog::accept();
}

void CProgramOptions::onBrowse() {
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("wav"));
    dialog.setNameFilter(QStringLiteral("*.wav"));
    // Cancelling leaves the model and the edit field as they were.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    model_.setSoundFile(dialog.selectedFiles().front().toStdString());
    // Puts the chosen path into the edit field; the `textChanged` this sets off hands the model
    // the same path again.
    showModel();
}

}  // namespace brisquel
