/*
 * Opens an OptionsModel on a Settings record, changes it as the options window would, and compares
 * the result with an expected record. Records are compared as the texts of their fields, so a
 * failure shows the differing values as text. The model edits its own values; the opened record
 * changes when a bad speed is repaired on opening, and the disk is reached through save(). Each
 * test works in a temporary folder of its own.
 */
#include "control/options_model.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "settings/config.h"
#include "settings/program_path.h"
#include "settings/settings.h"
#include "tests/support/temp_folder.h"

namespace brisquel {
namespace {

// A fresh program folder for each test, writable whoever runs it.
class OptionsModelTest : public ::testing::Test {
  protected:
    // Each call builds a new place on the same folder, so what a model saved through one place can
    // be loaded through another. The function given here answers true for whatever path it is
    // asked about.
    ProgramPlace place() const {
        return ProgramPlace(folder_.path(), [](const std::string&) { return true; });
    }

    TempFolder folder_;
};

// Every choice of `values` as the settings file would write it.
std::vector<std::string> fieldsOf(const Settings& values) {
    // The fields come from kSettingsFields, so a choice added to that table is compared without a
    // change here. A member missing from the table would go unnoticed.
    std::vector<std::string> texts;
    for (const SettingsField& field : kSettingsFields) texts.push_back(fieldText(values, field));
    return texts;
}

// A settings record with the changes `change` makes to the defaults.
Settings record(const std::function<void(Settings&)>& change) {
    // Expected records name just their differences from the defaults, so they follow when a
    // default changes.
    Settings values;
    change(values);
    return values;
}

TEST_F(OptionsModelTest, ChoicesKeepEachOtherConsistent) {
    struct Case {
        const char* name;
        Settings opened;
        std::function<void(OptionsModel&)> change;
        Settings expected;
        bool soundEnabled;
        bool playTimeEnabled;
    };
    // playTime leaves play again at its default, which is on, while playAgainOff turns it off.
    // With play again off the play time control is expected to be disabled.
    const auto playTime = [](int index) {
        return record([=](Settings& s) { s.playTime = index; });
    };
    const auto playAgainOff = [](int index) {
        return record([=](Settings& s) {
            s.alwaysPlayAgain = false;
            s.playTime = index;
        });
    };
    std::vector<Case> cases;
    cases.push_back({"as opened", Settings(), [](OptionsModel&) {}, Settings(), false, true});
    // Opened with play time 2, turning play again off moves it to kPlayTimeNeverStop and disables
    // the control.
    cases.push_back({"unticking play again sets the play time back to never stop", playTime(2),
                     [](OptionsModel& m) { m.setFlag(&Settings::alwaysPlayAgain, false); },
                     playAgainOff(kPlayTimeNeverStop), false, false});
    // The 2 is lost when the box is unticked, and ticking it again does not bring it back. The
    // result equals the default record.
    cases.push_back({"ticking play again again keeps never stop", playTime(2),
                     [](OptionsModel& m) {
                         m.setFlag(&Settings::alwaysPlayAgain, false);
                         m.setFlag(&Settings::alwaysPlayAgain, true);
                     },
                     Settings(), false, true});
    // The reset belongs to the change from on to off. Here the flag is already off, so setting it
    // to false again changes nothing and the stored 2 stays.
    cases.push_back({"play again opened off keeps its play time", playAgainOff(2),
                     [](OptionsModel& m) { m.setFlag(&Settings::alwaysPlayAgain, false); },
                     playAgainOff(2), false, false});
    // The dependency also works the other way: choosing 3 turns play again on, which enables the
    // control.
    cases.push_back({"choosing a play time ticks play again", playAgainOff(kPlayTimeNeverStop),
                     [](OptionsModel& m) { m.choosePlayTime(3); }, playTime(3), false, true});
    cases.push_back({"other boxes leave the play time", playTime(4),
                     [](OptionsModel& m) {
                         m.setFlag(&Settings::alwaysHint, false);
                         m.setFlag(&Settings::smartPlay, true);
                     },
                     record([](Settings& s) {
                         s.alwaysHint = false;
                         s.playTime = 4;
                         s.smartPlay = true;
                     }),
                     false, true});
    cases.push_back({"sound on startup enables the sound controls", Settings(),
                     [](OptionsModel& m) { m.setFlag(&Settings::playSoundOnStart, true); },
                     record([](Settings& s) { s.playSoundOnStart = true; }), true, true});
    // The opened record has sound on startup ticked, so this also shows that the sound controls
    // are disabled again once the defaults are back.
    cases.push_back({"default shows a fresh record", record([](Settings& s) {
                         s.playSpeed = 9;
                         s.alwaysHint = false;
                         s.alwaysPlayAgain = false;
                         s.playSoundOnStart = true;
                         s.soundFile = "mine.wav";
                         s.smartPlay = true;
                     }),
                     [](OptionsModel& m) { m.restoreDefaults(); }, Settings(), false, true});
    cases.push_back({"speed and sound file as set", Settings(),
                     [](OptionsModel& m) {
                         m.setPlaySpeed(8);
                         m.setSoundFile("sounds/start.wav");
                     },
                     record([](Settings& s) {
                         s.playSpeed = 8;
                         s.soundFile = "sounds/start.wav";
                     }),
                     false, true});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The model needs a record it may change, and the cases are const, so each is opened on a
        // copy. The opened speeds are in range, so no repair alters the copy and it must still
        // equal the case at the end.
        Settings opened = c.opened;
        OptionsModel model(opened, place());
        c.change(model);
        EXPECT_EQ(fieldsOf(model.values()), fieldsOf(c.expected));
        EXPECT_EQ(model.soundControlsEnabled(), c.soundEnabled);
        EXPECT_EQ(model.playTimeEnabled(), c.playTimeEnabled);
        // Editing never touches the record the options were opened on.
        EXPECT_EQ(fieldsOf(opened), fieldsOf(c.opened));
    }
}

// A speed outside the range goes to the default and not to the nearest end: one step past the
// slowest gives caption 2, not 10. Both ends themselves are valid and stay as they are. The repair
// is written back to the given record, even though the model is const here.
TEST_F(OptionsModelTest, SpeedOutOfRangeIsRepairedOnOpeningAlsoInTheGivenRecord) {
    const int byDefault = Settings{}.playSpeed;
    const struct {
        int stored;
        int shown;
        const char* caption;
    } cases[] = {
        {kFastestPlaySpeed - 1, byDefault, "Play Speed        2  "},
        {kSlowestPlaySpeed + 1, byDefault, "Play Speed        2  "},
        {-5, byDefault, "Play Speed        2  "},
        {kFastestPlaySpeed, kFastestPlaySpeed, "Play Speed        1  "},
        {kSlowestPlaySpeed, kSlowestPlaySpeed, "Play Speed        10  "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Settings given;
        given.playSpeed = c.stored;
        const OptionsModel model(given, place());
        EXPECT_EQ(model.values().playSpeed, c.shown);
        EXPECT_EQ(given.playSpeed, c.shown);
        // The caption is compared with its padding, so a change in the number of spaces fails the
        // test too.
        EXPECT_EQ(model.speedCaption(), c.caption);
    }
}

TEST_F(OptionsModelTest, SaveWritesEveryChoiceOrNamesTheFileItCouldNotWrite) {
    Settings given;
    OptionsModel model(given, place());
    model.setPlaySpeed(7);
    model.choosePlayTime(1);
    model.setFlag(&Settings::minimizeToTray, true);
    model.setSoundFile("chime.wav");
    ASSERT_TRUE(model.save());
    // The values are read back through a new place, so they must have gone through the file and
    // not just stayed in the model.
    EXPECT_EQ(fieldsOf(loadSettings(place())), fieldsOf(model.values()));
    EXPECT_EQ(model.settingsPath(), folder_.file(CConfig::kFileName));

    // A folder where the settings file should be: nothing can replace it.
    std::filesystem::remove(platform::pathFromUtf8(folder_.file(CConfig::kFileName)));
    std::filesystem::create_directory(platform::pathFromUtf8(folder_.file(CConfig::kFileName)));
    EXPECT_FALSE(model.save());
    // The path must stay available after a failed save, so that the caller can name the file.
    EXPECT_EQ(model.settingsPath(), folder_.file(CConfig::kFileName));
}

TEST_F(OptionsModelTest, SoundToPlayIsTakenFromTheProgramsFolder) {
    Settings given;
    given.soundFile = "";
    OptionsModel model(given, place());
    EXPECT_EQ(model.soundToPlay(), "");
    // A relative name is joined to the program's folder and its backslash becomes a slash, so
    // "sounds\\start.wav" ends in "/sounds/start.wav". An absolute path, as below, is left alone.
    model.setSoundFile("sounds\\start.wav");
    EXPECT_EQ(model.soundToPlay(), folder_.path() + "/sounds/start.wav");
    model.setSoundFile("/usr/share/sounds/a.wav");
    EXPECT_EQ(model.soundToPlay(), "/usr/share/sounds/a.wav");
}

}  // namespace
}  // namespace brisquel
