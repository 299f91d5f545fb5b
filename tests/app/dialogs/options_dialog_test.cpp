/*
 * Drives the options dialog through its widgets and checks what it shows, what it saves and where
 * its controls sit. Each test has a temporary folder as the program's place, so the settings file
 * belongs to that test alone and can be read back through CConfig, loadSettings or as plain text.
 * Controls are looked up by their numeric ids, which are their Qt object names. For the failing
 * save, a guard object blocks writing for the length of a scope, and a timer answers the message
 * box.
 */
#include "ui/dialogs/program_options.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "qt_test_support.h"
#include "settings/config.h"
#include "settings/program_path.h"
#include "settings/settings.h"
#include "ui/dialogs/dialog_units.h"

namespace brisquel {
namespace {

// The settings file lives in a fresh folder for every test; the settings the dialog is given
// start at their defaults.
class OptionsDialog : public ::testing::Test {
  protected:
    // A fatal failure here keeps the test body from running without a usable folder.
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    ProgramPlace place() const { return ProgramPlace(folder.path().toStdString()); }
    std::string iniPath() const { return CConfig(place()).path(); }
    bool iniExists() const { return std::filesystem::exists(iniPath()); }

    // Matches both the type and the name, so a control of another type counts as missing. EXPECT
    // is used because ASSERT cannot return from a function that has a result.
    template <typename T>
    static T* control(const CProgramOptions& dialog, int id) {
        T* found = dialog.findChild<T*>(QString::number(id));
        EXPECT_NE(found, nullptr) << "control " << id;
        return found;
    }

    // Removed with its contents when the fixture is destroyed, so no settings file carries over to
    // the next test.
    QTemporaryDir folder;
    Settings settings;
    const SoundIcons icons = loadSoundIcons();
};

TEST_F(OptionsDialog, SpeedOutsideRangeIsRepairedToTheDefault) {
    struct Case {
        int stored;
        int shown;
    };
    const int byDefault = Settings{}.playSpeed;
    // 0, 11 and -5 lie outside the range and must show the default 2; the ends 10 and 1 are valid
    // and must stay as they are.
    for (const Case c :
         {Case{kFastestPlaySpeed - 1, byDefault}, Case{kSlowestPlaySpeed + 1, byDefault},
          Case{-5, byDefault}, Case{kSlowestPlaySpeed, kSlowestPlaySpeed},
          Case{kFastestPlaySpeed, kFastestPlaySpeed}}) {
        SCOPED_TRACE(c.stored);
        settings.playSpeed = c.stored;
        CProgramOptions dialog(settings, icons, place());
        EXPECT_EQ(dialog.speedSlider()->value(), c.shown);
        EXPECT_EQ(control<QGroupBox>(dialog, 1001)->title(),
                  QStringLiteral("Play Speed        %1  ").arg(c.shown));
        dialog.reject();
        // The repair reaches the caller's settings even though the dialog was cancelled: a stored
        // 0 comes back as 2.
        EXPECT_EQ(settings.playSpeed, c.shown);
    }
    // The repair stays in memory; none of the cancelled dialogs created a file.
    EXPECT_FALSE(iniExists());
}

TEST_F(OptionsDialog, SliderRewritesTheCaption) {
    CProgramOptions dialog(settings, icons, place());
    dialog.speedSlider()->setValue(7);
    EXPECT_EQ(control<QGroupBox>(dialog, 1001)->title(), QStringLiteral("Play Speed        7  "));
}

TEST_F(OptionsDialog, PlayAgainAndPlayTimeKeepEachOtherConsistent) {
    // Index 2 is a limit of 4 hours, which goes with playing again, so the box starts checked and
    // the list enabled.
    settings.playTime = 2;
    CProgramOptions dialog(settings, icons, place());
    auto* again = control<QCheckBox>(dialog, 1042);
    auto* time = dialog.playTimeCombo();
    ASSERT_TRUE(again->isChecked());
    EXPECT_EQ(time->currentIndex(), 2);
    EXPECT_TRUE(time->isEnabled());

    // Turning the box off moves the list to "Never Stop" and locks it, because a limited time
    // cannot go with the box off.
    again->click();
    EXPECT_EQ(time->currentText(), QStringLiteral("Never Stop"));
    EXPECT_FALSE(time->isEnabled());

    // Turning it on again unlocks the list but does not bring the earlier index 2 back.
    again->click();
    EXPECT_TRUE(time->isEnabled());
    EXPECT_EQ(time->currentIndex(), kPlayTimeNeverStop);

    time->setCurrentIndex(2);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the test
    // emits it itself.
    emit time->activated(2);
    EXPECT_TRUE(again->isChecked());
    EXPECT_TRUE(dialog.alwaysPlayAgain());
}

TEST_F(OptionsDialog, PlayTimeOffWhenLoadedDisablesTheList) {
    settings.alwaysPlayAgain = false;
    // Never stop is the one play time that leaves alwaysPlayAgain off; a smaller index would turn
    // it on in repairPlayAgain.
    settings.playTime = 6;
    CProgramOptions dialog(settings, icons, place());
    EXPECT_FALSE(dialog.playTimeCombo()->isEnabled());
    EXPECT_EQ(dialog.playTimeCombo()->currentIndex(), 6);
}

TEST_F(OptionsDialog, SoundControlsFollowTheStartupBox) {
    CProgramOptions dialog(settings, icons, place());
    auto* startup = control<QCheckBox>(dialog, 1047);
    const QWidget* sound[] = {control<QLineEdit>(dialog, 1040), dialog.playSoundButton(),
                              dialog.browseButton()};
    // Playing a sound on start is off by default, so the three controls begin disabled.
    for (const QWidget* w : sound) EXPECT_FALSE(w->isEnabled());
    EXPECT_FALSE(dialog.playSoundButton()->icon().isNull());
    EXPECT_FALSE(dialog.browseButton()->icon().isNull());
    startup->click();
    for (const QWidget* w : sound) EXPECT_TRUE(w->isEnabled());
    startup->click();
    // The box is already off here, and Default must leave it and its three controls off.
    control<QPushButton>(dialog, 1161)->click();
    for (const QWidget* w : sound) EXPECT_FALSE(w->isEnabled());
}

TEST_F(OptionsDialog, DefaultThenCancelWritesNothing) {
    // These three differ from the defaults, so the checks below fail if Default leaves any of
    // their controls alone.
    settings.playSpeed = 9;
    settings.alwaysHint = false;
    settings.soundFile = "mine.wav";
    CProgramOptions dialog(settings, icons, place());
    control<QPushButton>(dialog, 1161)->click();
    const Settings defaults;
    EXPECT_EQ(dialog.speedSlider()->value(), defaults.playSpeed);
    EXPECT_EQ(control<QCheckBox>(dialog, 1044)->isChecked(), defaults.alwaysHint);
    EXPECT_EQ(control<QLineEdit>(dialog, 1040)->text(), QString::fromStdString(defaults.soundFile));
    EXPECT_EQ(control<QGroupBox>(dialog, 1001)->title(),
              QStringLiteral("Play Speed        %1  ").arg(defaults.playSpeed));
    // Default has changed only the controls, so cancelling must leave the 9 and the false in the
    // settings.
    control<QPushButton>(dialog, 2)->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(iniExists());
    EXPECT_EQ(settings.playSpeed, 9);
    EXPECT_FALSE(settings.alwaysHint);
}

TEST_F(OptionsDialog, OkWritesAllEightKeysInOrder) {
    CProgramOptions dialog(settings, icons, place());
    dialog.speedSlider()->setValue(7);
    control<QCheckBox>(dialog, 1044)->click();  // always hint off
    control<QCheckBox>(dialog, 1263)->click();  // minimize to tray on
    control<QCheckBox>(dialog, 1047)->click();  // play sound on start on
    control<QLineEdit>(dialog, 1040)->setText(QStringLiteral("sounds/start.wav"));
    dialog.playTimeCombo()->setCurrentIndex(3);
    // Emitted by hand for the same reason as in the play time test: setting the index alone does
    // not count as a user's choice.
    emit dialog.playTimeCombo()->activated(3);
    control<QPushButton>(dialog, 1)->click();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The dialog never changes the settings it was given; the main window reloads them.
    EXPECT_EQ(settings.playSpeed, Settings{}.playSpeed);

    const CConfig config(place());
    // The fallbacks -1 and "?" differ from every expected value, so a missing key fails instead of
    // passing as a default.
    EXPECT_EQ(config.getInt("SPEED", "PlaySpeed:", -1), 7);
    EXPECT_EQ(config.getInt("GENERAL", "AlwaysHint:", -1), 0);
    EXPECT_EQ(config.getInt("GENERAL", "MinimizeToTray:", -1), 1);
    EXPECT_EQ(config.getInt("GENERAL", "AlwaysOnTop:", -1), 1);
    EXPECT_EQ(config.getInt("AUTO-PLAY", "AlwaysPlayAgain:", -1), 1);
    EXPECT_EQ(config.getInt("AUTO-PLAY", "PlayTime:", -1), 3);
    EXPECT_EQ(config.getInt("SOUND", "PlaySoundOnStart2:", -1), 1);
    EXPECT_EQ(config.getString("SOUND", "SoundFile:", "?"), "sounds/start.wav");

    std::ifstream in(config.path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string file = text.str();
    // Each search starts where the previous name was found, so a name standing too early in the
    // file is reported as missing. Other lines may stand in between, as SmartPlay: does.
    std::size_t at = 0;
    for (const char* key :
         {"[SPEED]", "PlaySpeed:=", "[GENERAL]",
          "AlwaysHint:=", "MinimizeToTray:=", "AlwaysOnTop:=", "[AUTO-PLAY]",
          "AlwaysPlayAgain:=", "PlayTime:=", "[SOUND]", "PlaySoundOnStart2:=", "SoundFile:="}) {
        const std::size_t next = file.find(key, at);
        ASSERT_NE(next, std::string::npos) << key << " missing or out of order in\n" << file;
        at = next;
    }

    // The settings still hold the defaults here, so the changed values below can only come from
    // the file.
    settings = loadSettings(place());
    EXPECT_EQ(settings.playSpeed, 7);
    EXPECT_FALSE(settings.alwaysHint);
    EXPECT_TRUE(settings.minimizeToTray);
    EXPECT_EQ(settings.playTime, 3);
    EXPECT_TRUE(settings.playSoundOnStart);
}

TEST_F(OptionsDialog, PlayFromMemoryLoadsSavesAndDefaults) {
    // The second pass finds the file of the first, so it also checks that a stored 0 is replaced
    // by 1.
    for (const bool stored : {false, true}) {
        SCOPED_TRACE(stored);
        settings.smartPlay = stored;
        CProgramOptions dialog(settings, icons, place());
        auto* fromMemory = control<QCheckBox>(dialog, 1048);
        EXPECT_EQ(fromMemory->text(), QStringLiteral("Play from memory"));
        EXPECT_EQ(fromMemory->isChecked(), stored);
        control<QPushButton>(dialog, 1161)->click();  // the default is off
        EXPECT_FALSE(fromMemory->isChecked());
        // Default has just cleared the box, so only the pass that stores true has to click it
        // again.
        if (stored) fromMemory->click();
        control<QPushButton>(dialog, 1)->click();

        const CConfig config(place());
        EXPECT_EQ(config.getInt("AUTO-PLAY", "SmartPlay:", -1), stored ? 1 : 0);
        // Set to the opposite first, so the check passes only if loading really brings the stored
        // value.
        settings.smartPlay = !stored;
        settings = loadSettings(place());
        EXPECT_EQ(settings.smartPlay, stored);
    }
}

// Every control of the template keeps its place, in dialog units; the box added since has a
// group of its own on the right.
TEST_F(OptionsDialog, ControlsStayWhereTheTemplatePutsThem) {
    CProgramOptions dialog(settings, icons, place());
    const DialogUnits units(dialog);
    // Places are in dialog units from the dialog's corner, also for controls drawn within a group:
    // 1048 starts at 218, inside "Solver", which spans 212 to 293.
    const struct {
        const char* name;  // the control's id, or the caption of one without
        QRect at;
    } cases[] = {
        {"1", {23, 130, 50, 14}},     {"2", {143, 130, 50, 14}},
        {"1036", {162, 74, 15, 13}},  {"1037", {182, 74, 15, 13}},
        {"1045", {37, 104, 140, 14}}, {"1001", {7, 95, 198, 28}},
        {"1040", {17, 74, 138, 12}},  {"1044", {13, 27, 66, 10}},
        {"1043", {13, 16, 66, 10}},   {"Auto play", {93, 7, 112, 43}},
        {"General", {7, 7, 83, 43}},  {"Sound", {7, 52, 198, 39}},
        {"1041", {139, 31, 57, 12}},  {"Play Time", {100, 33, 33, 10}},
        {"1042", {99, 18, 79, 10}},   {"1047", {18, 61, 88, 10}},
        {"1161", {83, 130, 50, 14}},  {"1263", {13, 38, 71, 8}},
        {"slow", {177, 108, 14, 8}},  {"fast", {21, 108, 14, 8}},
        {"Solver", {212, 7, 81, 43}}, {"1048", {218, 18, 72, 10}},
    };
    // Group boxes and labels may be found by their text, other controls only by object name.
    // Searching direct children only keeps out the inner widgets that Qt controls make for
    // themselves.
    const auto named = [&](const QString& name) -> QWidget* {
        for (QWidget* w : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const auto* group = qobject_cast<QGroupBox*>(w);
            const auto* label = qobject_cast<QLabel*>(w);
            if (w->objectName() == name || (group && group->title() == name) ||
                (label && label->text() == name))
                return w;
        }
        return nullptr;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QWidget* w = named(QString::fromLatin1(c.name));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->geometry(), units.rect(c.at.x(), c.at.y(), c.at.width(), c.at.height()));
    }
    // The size leaves the same margin of 7 units as on the left and top: "Solver" ends at 212 + 81
    // = 293 of 300, and the buttons at 130 + 14 = 144 of 151.
    EXPECT_EQ(dialog.size(), QSize(units.x(300), units.y(151)));
}

// The controls keep clear of each other and each sits inside the dialog, and the new box inside
// its group.
TEST_F(OptionsDialog, ControlsDoNotOverlap) {
    CProgramOptions dialog(settings, icons, place());
    std::vector<QWidget*> controls;
    QGroupBox* solver = nullptr;
    for (QWidget* w : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Group boxes surround other controls and would count as overlapping them, so they stay
        // out of the list; only the solver group is kept for its own check.
        if (auto* group = qobject_cast<QGroupBox*>(w)) {
            if (group->title() == QStringLiteral("Solver")) solver = group;
            continue;
        }
        controls.push_back(w);
    }
    ASSERT_NE(solver, nullptr);
    EXPECT_TRUE(solver->geometry().contains(control<QCheckBox>(dialog, 1048)->geometry()));
    // Starting j after i compares each pair once and no control with itself. Rectangles that
    // merely touch do not intersect: 1045 ends at 37 + 140 = 177, just where "slow" starts.
    for (std::size_t i = 0; i < controls.size(); ++i) {
        EXPECT_TRUE(dialog.rect().contains(controls[i]->geometry()))
            << controls[i]->objectName().toStdString();
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
                << controls[i]->objectName().toStdString() << " and "
                << controls[j]->objectName().toStdString();
        }
    }
}

// Writing in the settings folder fails while it lives: the folder is made read-only (and, for
// root, whom permissions do not stop, the process acts as an ordinary user meanwhile), or files
// may grow to a few bytes only, as on a full disk.
class WriteFault {
  public:
    enum class Kind { ReadOnlyFolder, FullDisk };
    WriteFault(Kind kind, const std::string& folder) : kind_(kind), folder_(folder) {
        if (kind_ == Kind::ReadOnlyFolder) {
            std::filesystem::permissions(folder_,
                                         std::filesystem::perms::owner_write |
                                             std::filesystem::perms::group_write |
                                             std::filesystem::perms::others_write,
                                         std::filesystem::perm_options::remove);
            // QTemporaryDir gives access to the owner alone, so the ordinary user taken on below
            // needs these rights to enter and list the folder.
            std::filesystem::permissions(
                folder_, std::filesystem::perms::others_read | std::filesystem::perms::others_exec,
                std::filesystem::perm_options::add);
            // Only the effective user changes. The real one stays root, which is what lets the
            // destructor switch back.
            if (::geteuid() == 0) {
                EXPECT_EQ(::seteuid(65534), 0);
            }
        } else {
            ::getrlimit(RLIMIT_FSIZE, &limit_);
            // Writing past the size limit raises SIGXFSZ, which ends the process by default.
            // Ignored, it lets the write fail with an error the program can handle.
            oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
            rlimit small = limit_;
            // Only the soft limit is lowered, since an ordinary process may raise that again up to
            // the hard one. 16 bytes are too few for even the first section and key of the test's
            // file, which take 21.
            small.rlim_cur = 16;
            EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        }
    }
    ~WriteFault() {
        if (kind_ == Kind::ReadOnlyFolder) {
            // Asks for the real user, as the effective one is not root at this point. Root must be
            // back before the permissions are restored, because only the folder's owner or root
            // may change them.
            if (::getuid() == 0) {
                EXPECT_EQ(::seteuid(0), 0);
            }
            std::filesystem::permissions(folder_, std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::add);
        } else {
            ::setrlimit(RLIMIT_FSIZE, &limit_);
            std::signal(SIGXFSZ, oldSignal_);
        }
    }
    // A copy would undo the fault a second time, and earlier than intended.
    WriteFault(const WriteFault&) = delete;
    WriteFault& operator=(const WriteFault&) = delete;

  private:
    Kind kind_;
    std::string folder_;
    // The limit and the signal handler found at the start, put back by the destructor; used only
    // for FullDisk.
    rlimit limit_{};
    void (*oldSignal_)(int) = SIG_DFL;
};

TEST_F(OptionsDialog, OkThatCannotSaveKeepsTheOldFileAndTellsTheUser) {
    const std::string old = "[SPEED]\nPlaySpeed:=4\n[GENERAL]\nAlwaysHint:=1\nAlwaysOnTop:=0\n";
    for (const auto kind : {WriteFault::Kind::ReadOnlyFolder, WriteFault::Kind::FullDisk}) {
        SCOPED_TRACE(kind == WriteFault::Kind::ReadOnlyFolder ? "read-only folder" : "full disk");
        // The temporary stream closes at the end of this statement, so the old text is on disk
        // before writing is blocked. Each pass writes it anew.
        std::ofstream(folder.filePath(QStringLiteral("Zentorra.ini")).toStdString()) << old;
        CProgramOptions dialog(settings, icons, place());
        dialog.speedSlider()->setValue(9);

        // The message box is answered as a user would: read, then closed with its button.
        QString told;
        QTimer user;
        // The click on OK does not return while the message box is open, so the box has to be
        // answered from inside its own event loop. The timer looks every 10 ms and does nothing
        // until a message box is the active modal window.
        QObject::connect(&user, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                told = box->text();
                box->button(QMessageBox::Ok)->click();
            }
        });
        user.start(10);
        {
            // The fault covers the click alone, so the checks below and the next pass run with the
            // usual rights and limits.
            WriteFault fault(kind, folder.path().toStdString());
            control<QPushButton>(dialog, 1)->click();
        }
        user.stop();

        EXPECT_TRUE(told.startsWith(QStringLiteral("The settings could not be saved")))
            << told.toStdString();
        // A failed save still closes the dialog as accepted; the message box is what tells the
        // user.
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        std::ifstream in(iniPath(), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), old);
        // No half-written file is left beside it.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path().toStdString()),
                                std::filesystem::directory_iterator{}),
                  1);
    }
}

}  // namespace
}  // namespace brisquel
