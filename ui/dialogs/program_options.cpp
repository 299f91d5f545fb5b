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

#include "platform/sound/sound.h"
#include "settings/config.h"
#include "settings/program_path.h"
#include "settings/settings.h"
#include "ui/dialogs/dialog_units.h"
#include "ui/dialogs/sound_icons.h"

namespace brisquel {
namespace {

template <typename Control>
Control* makeControl(QWidget* dialog, const DialogUnits& units, int id, const QString& caption,
                     int x, int y, int width, int height) {
    auto* control = new Control(caption, dialog);
    if (id != 0) control->setObjectName(QString::number(id));
    placeInUnits(*control, units, x, y, width, height);
    return control;
}

}  // namespace

CProgramOptions::CProgramOptions(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Program options"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    createControls();
    OnInitDialog();
}

void CProgramOptions::createControls() {
    const DialogUnits units(*this);
    // The template's 212 x 151 units, and a column on the right for the solver's box.
    setFixedSize(units.x(300), units.y(151));

    // Group boxes first, so the controls inside them stay on top.
    makeControl<QGroupBox>(this, units, 0, QStringLiteral("General"), 7, 7, 83, 43);
    makeControl<QGroupBox>(this, units, 0, QStringLiteral("Auto play"), 93, 7, 112, 43);
    makeControl<QGroupBox>(this, units, 0, QStringLiteral("Sound"), 7, 52, 198, 39);
    m_groupSpeed =
        makeControl<QGroupBox>(this, units, 1001, QStringLiteral("Play Speed"), 7, 95, 198, 28);
    makeControl<QGroupBox>(this, units, 0, QStringLiteral("Solver"), 212, 7, 81, 43);

    auto* ok = makeControl<QPushButton>(this, units, 1, QStringLiteral("OK"), 23, 130, 50, 14);
    ok->setDefault(true);
    auto* cancel =
        makeControl<QPushButton>(this, units, 2, QStringLiteral("Cancel"), 143, 130, 50, 14);
    auto* byDefault =
        makeControl<QPushButton>(this, units, 1161, QStringLiteral("Default"), 83, 130, 50, 14);
    m_btnPlaySound = makeControl<QPushButton>(this, units, 1036, QString(), 162, 74, 15, 13);
    m_btnBrowse = makeControl<QPushButton>(this, units, 1037, QString(), 182, 74, 15, 13);

    m_sliderSpeed = new QSlider(Qt::Horizontal, this);
    m_sliderSpeed->setObjectName(QStringLiteral("1045"));
    placeInUnits(*m_sliderSpeed, units, 37, 104, 140, 14);
    m_editSoundFile = makeControl<QLineEdit>(this, units, 1040, QString(), 17, 74, 138, 12);

    m_checkAlwaysHint =
        makeControl<QCheckBox>(this, units, 1044, QStringLiteral("Always hint"), 13, 27, 66, 10);
    m_checkAlwaysOnTop =
        makeControl<QCheckBox>(this, units, 1043, QStringLiteral("Always on top"), 13, 16, 66, 10);
    m_comboPlayTime = new QComboBox(this);
    m_comboPlayTime->setObjectName(QStringLiteral("1041"));
    placeInUnits(*m_comboPlayTime, units, 139, 31, 57, 12);
    m_comboPlayTime->addItems({QStringLiteral("1 hour"), QStringLiteral("2 hour"),
                               QStringLiteral("4 hour"), QStringLiteral("8 hour"),
                               QStringLiteral("16 hour"), QStringLiteral("24 hour"),
                               QStringLiteral("Never Stop")});
    makeControl<QLabel>(this, units, 0, QStringLiteral("Play Time"), 100, 33, 33, 10);
    m_checkAlwaysPlayAgain = makeControl<QCheckBox>(
        this, units, 1042, QStringLiteral("Always play again"), 99, 18, 79, 10);
    m_checkPlaySoundOnStart = makeControl<QCheckBox>(
        this, units, 1047, QStringLiteral("Play sound on startup"), 18, 61, 88, 10);
    m_checkMinimizeToTray = makeControl<QCheckBox>(
        this, units, 1263, QStringLiteral("Minimize to tray"), 13, 38, 71, 8);
    makeControl<QLabel>(this, units, 0, QStringLiteral("slow"), 177, 108, 14, 8);
    makeControl<QLabel>(this, units, 0, QStringLiteral("fast"), 21, 108, 14, 8);
    m_checkSmartPlay = makeControl<QCheckBox>(this, units, 1048, QStringLiteral("Play from memory"),
                                              218, 18, 72, 10);

    connect(ok, &QPushButton::clicked, this, &CProgramOptions::accept);
    connect(cancel, &QPushButton::clicked, this, &CProgramOptions::reject);
    connect(byDefault, &QPushButton::clicked, this, [this] { OnDefault(); });
    connect(m_btnPlaySound, &QPushButton::clicked, this, [this] { OnPlaySound(); });
    connect(m_btnBrowse, &QPushButton::clicked, this, [this] { OnBrowse(); });
    connect(m_checkPlaySoundOnStart, &QCheckBox::clicked, this, [this] { OnPlaySoundOnStart(); });
    connect(m_checkAlwaysPlayAgain, &QCheckBox::clicked, this, [this] { OnAlwaysPlayAgain(); });
    connect(m_comboPlayTime, &QComboBox::activated, this, [this] { OnPlayTimeChanged(); });
    connect(m_sliderSpeed, &QSlider::valueChanged, this, [this] { ShowSpeedCaption(); });
}

void CProgramOptions::OnInitDialog() {
    m_sliderSpeed->setRange(1, 10);
    m_sliderSpeed->setTickPosition(QSlider::TicksBothSides);
    m_sliderSpeed->setTickInterval(1);
    LoadSoundIcons();
    m_btnPlaySound->setIcon(soundPlayIcon);
    m_btnBrowse->setIcon(soundBrowseIcon);
    LoadFromSettings();
}

void CProgramOptions::LoadFromSettings() {
    if (settings.PlaySpeed < 1 || settings.PlaySpeed > 10) settings.PlaySpeed = 2;
    ShowValues(settings);
}

void CProgramOptions::ShowValues(const Settings& values) {
    m_bAlwaysHint = values.AlwaysHint;
    m_bMinimizeToTray = values.MinimizeToTray;
    m_bAlwaysOnTop = values.AlwaysOnTop;
    m_bAlwaysPlayAgain = values.AlwaysPlayAgain;
    m_comboPlayTime->setCurrentIndex(values.PlayTime);
    m_bSmartPlay = values.SmartPlay;
    m_bPlaySoundOnStart = values.PlaySoundOnStart;
    m_strSoundFile = values.SoundFile;
    m_sliderSpeed->setValue(values.PlaySpeed);
    ShowSpeedCaption();

    UpdateData(false);
    OnPlaySoundOnStart();
    OnAlwaysPlayAgain();
}

bool CProgramOptions::SaveToSettings() {
    UpdateData(true);
    const auto number = [](int value) { return std::to_string(value); };
    // One replace of the file: every choice is kept, or none.
    return CConfig().WriteAll({
        {"SPEED", "PlaySpeed:", number(m_sliderSpeed->value())},
        {"GENERAL", "AlwaysHint:", number(m_bAlwaysHint)},
        {"GENERAL", "MinimizeToTray:", number(m_bMinimizeToTray)},
        {"GENERAL", "AlwaysOnTop:", number(m_bAlwaysOnTop)},
        {"AUTO-PLAY", "AlwaysPlayAgain:", number(m_bAlwaysPlayAgain)},
        {"AUTO-PLAY", "PlayTime:", number(m_comboPlayTime->currentIndex())},
        {"AUTO-PLAY", "SmartPlay:", number(m_bSmartPlay)},
        {"SOUND", "PlaySoundOnStart2:", number(m_bPlaySoundOnStart)},
        {"SOUND", "SoundFile:", m_strSoundFile},
    });
}

void CProgramOptions::accept() {
    if (!SaveToSettings()) {
        // A read-only folder or a full disk: the user learns that the choices were not kept.
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("The settings could not be saved to\n%1")
                                 .arg(QString::fromStdString(CConfig().path())));
    }
    UpdateData(true);
    QDialog::accept();
}

void CProgramOptions::UpdateData(bool fromControls) {
    if (fromControls) {
        m_bAlwaysOnTop = m_checkAlwaysOnTop->isChecked();
        m_bAlwaysHint = m_checkAlwaysHint->isChecked();
        m_bMinimizeToTray = m_checkMinimizeToTray->isChecked();
        m_bAlwaysPlayAgain = m_checkAlwaysPlayAgain->isChecked();
        m_bSmartPlay = m_checkSmartPlay->isChecked();
        m_bPlaySoundOnStart = m_checkPlaySoundOnStart->isChecked();
        m_strSoundFile = m_editSoundFile->text().toStdString();
    } else {
        m_checkAlwaysOnTop->setChecked(m_bAlwaysOnTop);
        m_checkAlwaysHint->setChecked(m_bAlwaysHint);
        m_checkMinimizeToTray->setChecked(m_bMinimizeToTray);
        m_checkAlwaysPlayAgain->setChecked(m_bAlwaysPlayAgain);
        m_checkSmartPlay->setChecked(m_bSmartPlay);
        m_checkPlaySoundOnStart->setChecked(m_bPlaySoundOnStart);
        m_editSoundFile->setText(QString::fromStdString(m_strSoundFile));
    }
}

void CProgramOptions::ShowSpeedCaption() {
    m_groupSpeed->setTitle(QString::asprintf("Play Speed        %d  ", m_sliderSpeed->value()));
}

void CProgramOptions::OnPlaySoundOnStart() {
    UpdateData(true);
    m_editSoundFile->setEnabled(m_bPlaySoundOnStart);
    m_btnPlaySound->setEnabled(m_bPlaySoundOnStart);
    m_btnBrowse->setEnabled(m_bPlaySoundOnStart);
}

void CProgramOptions::OnAlwaysPlayAgain() {
    const bool wasChecked = m_bAlwaysPlayAgain;
    UpdateData(true);
    m_comboPlayTime->setEnabled(m_bAlwaysPlayAgain);
    if (wasChecked && !m_bAlwaysPlayAgain) {
        m_comboPlayTime->setCurrentIndex(kPlayTimeNeverStop);
    }
}

void CProgramOptions::OnPlayTimeChanged() {
    UpdateData(true);
    m_bAlwaysPlayAgain = true;
    UpdateData(false);
}

void CProgramOptions::OnPlaySound() {
    UpdateData(true);
    if (m_strSoundFile.empty()) return;
    playSoundFile(ResolveProgramPath(ProgramFolder(), m_strSoundFile));
}

void CProgramOptions::OnBrowse() {
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("wav"));
    dialog.setNameFilter(QStringLiteral("*.wav"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    m_strSoundFile = dialog.selectedFiles().front().toStdString();
    m_editSoundFile->setText(QString::fromStdString(m_strSoundFile));
}

void CProgramOptions::OnDefault() {
    ShowValues(Settings{});
}

}  // namespace brisquel
