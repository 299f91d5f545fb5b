/*
 * Checks how settings are loaded from Zentorra.ini, written back through CConfig, and which folder
 * the file is taken from. The fixture gives each test an empty program folder and an empty user
 * folder, joined in a ProgramPlace. CConfig picks the path from that place: beside the program if
 * a file exists there or the folder is writable, else in the user's settings folder if there is
 * one. loadSettings follows the same choice, so a value written through CConfig is found again.
 * The last test covers where the user's settings folder comes from.
 */
#include <gtest/gtest.h>

#ifndef _WIN32
#include <unistd.h>
#endif

#include <filesystem>
#include <string>

#include "platform/paths.h"
#include "settings/config.h"
#include "settings/program_path.h"
#include "settings/settings.h"
#include "tests/support/temp_folder.h"
#include "tests/support/scoped_environment.h"

using namespace brisquel;

namespace {

class SettingsFile : public ::testing::Test {
  protected:
    TempFolder program;
    TempFolder user;
    // Names a folder that does not exist yet, so a test can tell whether loading or writing
    // creates it. It is built from the user folder and used by the place below, so the order of
    // these members matters.
    const std::string userFolder = user.path() + "/brisquel";
    // The program's folder with the process's own access rights.
    ProgramPlace place{program.path(), isFolderWritable, userFolder};
};

}  // namespace

// Bad values are repaired in different ways. A speed of 0, 11, -1 or letters gives the default,
// but letters for AlwaysOnTop read as 0 and turn it off. PlaySoundOnStart2 is on at 5, whereas
// SmartPlay is off at 2. A PlayTime of 3 or -2 turns AlwaysPlayAgain on even if the file says 0; 6
// and 9 leave it off.
TEST_F(SettingsFile, LoadsValuesDefaultsAndRepairs) {
    const struct {
        const char* name;
        const char* ini;  // nullptr: no file
        // Rows name just the fields that differ from the defaults, so {} expects a default
        // Settings. The row with every key lists its values by position and depends on the order
        // of the fields in Settings.
        Settings expected;
    } cases[] = {
        {"absent", nullptr, {}},
        {"empty", "", {}},
        {"every key",
         "[SPEED]\nPlaySpeed:=10\n[GENERAL]\nAlwaysHint:=0\nMinimizeToTray:=1\nAlwaysOnTop:=0\n"
         "[AUTO-PLAY]\nAlwaysPlayAgain:=0\nPlayTime:=6\nSmartPlay:=1\n[SOUND]\n"
         "PlaySoundOnStart2:=5\nSoundFile:=sounds\\ding.wav\n",
         {10, false, true, false, false, 6, true, "sounds\\ding.wav", true}},
        {"keys without colons", "[SPEED]\nPlaySpeed=5\n[GENERAL]\nAlwaysHint=0\n", {}},
        {"letters for integers",
         "[SPEED]\nPlaySpeed:=abc\n[GENERAL]\nAlwaysOnTop:=abc\n",
         {.alwaysOnTop = false}},
        {"speed 0", "[SPEED]\nPlaySpeed:=0\n", {}},
        {"speed 11", "[SPEED]\nPlaySpeed:=11\n", {}},
        {"speed -1", "[SPEED]\nPlaySpeed:=-1\n", {}},
        {"speed with trailing text", "[SPEED]\nPlaySpeed:=7 fast\n", {.playSpeed = 7}},
        {"empty integer keeps the default", "[GENERAL]\nAlwaysOnTop:=\n", {}},
        {"limited play time plays again",
         "[AUTO-PLAY]\nPlayTime:=3\nAlwaysPlayAgain:=0\n",
         {.playTime = 3}},
        {"never stop keeps play-again off",
         "[AUTO-PLAY]\nPlayTime:=6\nAlwaysPlayAgain:=0\n",
         {.alwaysPlayAgain = false}},
        {"negative play time counts as limited",
         "[AUTO-PLAY]\nPlayTime:=-2\nAlwaysPlayAgain:=0\n",
         {.playTime = -2}},
        {"play time beyond the list is kept",
         "[AUTO-PLAY]\nPlayTime:=9\nAlwaysPlayAgain:=0\n",
         {.alwaysPlayAgain = false, .playTime = 9}},
        {"names in any case, blanks and Windows line ends",
         "[ speed ]\r\n  playspeed: = 4 \r\n[Sound]\r\nsoundfile:= \"my ding.wav\" \r\n",
         {.playSpeed = 4, .soundFile = "my ding.wav"}},
        {"empty sound file",
         "[SOUND]\nPlaySoundOnStart2:=1\nSoundFile:=\n",
         {.playSoundOnStart = true, .soundFile = ""}},
        {"key in another section", "[GENERAL]\nPlaySpeed:=5\n", {}},
        {"play from memory on", "[AUTO-PLAY]\nSmartPlay:=1\n", {.smartPlay = true}},
        {"play from memory off", "[AUTO-PLAY]\nSmartPlay:=0\n", {}},
        {"play from memory: an unknown value is off", "[AUTO-PLAY]\nSmartPlay:=2\n", {}},
        {"play from memory: a negative value is off", "[AUTO-PLAY]\nSmartPlay:=-1\n", {}},
        {"play from memory: letters are off", "[AUTO-PLAY]\nSmartPlay:=yes\n", {}},
        {"comment and first of two",
         "[SPEED]\n;PlaySpeed:=9\nPlaySpeed:=3\nPlaySpeed:=4\n",
         {.playSpeed = 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the file of the previous row, so a row with a null text really runs without one.
        // Removing a file that is not there is no error.
        std::filesystem::remove(program.file("Zentorra.ini"));
        if (c.ini) program.write("Zentorra.ini", c.ini);
        const Settings s = loadSettings(place);
        const Settings& e = c.expected;
        // Fields are compared one at a time, so a failure names the setting and the trace names
        // the row. A new field in Settings needs its own line here, or its value goes unchecked.
        EXPECT_EQ(s.playSpeed, e.playSpeed);
        EXPECT_EQ(s.alwaysHint, e.alwaysHint);
        EXPECT_EQ(s.minimizeToTray, e.minimizeToTray);
        EXPECT_EQ(s.alwaysOnTop, e.alwaysOnTop);
        EXPECT_EQ(s.alwaysPlayAgain, e.alwaysPlayAgain);
        EXPECT_EQ(s.playTime, e.playTime);
        EXPECT_EQ(s.playSoundOnStart, e.playSoundOnStart);
        EXPECT_EQ(s.soundFile, e.soundFile);
        EXPECT_EQ(s.smartPlay, e.smartPlay);
    }
    // Reading never makes a file.
    std::filesystem::remove(program.file("Zentorra.ini"));
    // With no file in either place, loading must also leave the user's folder alone: the brisquel
    // folder inside it may not appear.
    loadSettings(place);
    EXPECT_FALSE(std::filesystem::exists(program.file("Zentorra.ini")));
    EXPECT_TRUE(std::filesystem::is_empty(user.path()));
}

TEST_F(SettingsFile, WrittenValuesReadBack) {
    const CConfig config(place);
    EXPECT_EQ(config.path(), program.file("Zentorra.ini"));
    ASSERT_TRUE(config.writeInt("SPEED", "PlaySpeed:", 9));
    ASSERT_TRUE(config.writeInt("AUTO-PLAY", "PlayTime:", -3));
    ASSERT_TRUE(config.writeString("SOUND", "SoundFile:", "C:\\Media\\a b.wav"));
    // Section and key are found in any case. The line written first is changed to 8 and keeps its
    // spelling, [SPEED] and PlaySpeed:, instead of a second one being added.
    ASSERT_TRUE(config.writeInt("speed", "playspeed:", 8));
    EXPECT_EQ(program.read("Zentorra.ini"),
              nativeText("[SPEED]\nPlaySpeed:=8\n[AUTO-PLAY]\nPlayTime:=-3\n[SOUND]\n"
                         "SoundFile:=C:\\Media\\a b.wav\n"));
    // The defaults passed here differ from the stored values, 2 against 8 and 6 against -3, so a
    // read that missed the key would show.
    EXPECT_EQ(config.getInt("SPEED", "PlaySpeed:", 2), 8);
    EXPECT_EQ(config.getInt("AUTO-PLAY", "PlayTime:", 6), -3);
    EXPECT_EQ(config.getString("SOUND", "SoundFile:", ""), "C:\\Media\\a b.wav");
    EXPECT_EQ(config.getString("SOUND", "Missing:", "fallback"), "fallback");
}

// Walks through the choice of file as the state changes: first no file anywhere, then one in the
// user's folder, and at last one in both.
TEST_F(SettingsFile, UnwritableProgramFolderFallsBackToTheUserConfigFolder) {
    std::string asked;
    // Stands in for the real check, refuses each folder and notes which one it was asked about.
    // This works for root too, whom permission bits would not stop.
    const auto refuse = [&asked](const std::string& folder) {
        asked = folder;
        return false;
    };
    const ProgramPlace readOnly(program.path(), refuse, userFolder);
    const std::string userFile = userFolder + "/Zentorra.ini";
    // The path is settled before the file or its folder exists; the write below has to create
    // both.
    EXPECT_EQ(CConfig(readOnly).path(), userFile);
    EXPECT_EQ(asked, program.path());
    ASSERT_TRUE(CConfig(readOnly).writeInt("SPEED", "PlaySpeed:", 5));
    EXPECT_TRUE(std::filesystem::exists(userFile));
    EXPECT_EQ(loadSettings(readOnly).playSpeed, 5);

    // Without a user settings folder the settings stay beside the program.
    EXPECT_EQ(CConfig(ProgramPlace(program.path(), refuse)).path(), program.file("Zentorra.ini"));

    // A file beside the program is used even when the folder is read-only.
    program.write("Zentorra.ini", "[SPEED]\nPlaySpeed:=3\n");
    // Both files exist now, with speed 5 in the user's folder and 3 beside the program. The one
    // beside the program wins, so the speed read next is 3.
    EXPECT_EQ(CConfig(readOnly).path(), program.file("Zentorra.ini"));
    EXPECT_EQ(loadSettings(readOnly).playSpeed, 3);
}

// Uses the real check on real folders, where the test above passes in its own. A missing folder
// counts as not writable and is not created by the question.
TEST_F(SettingsFile, DefaultWritableCheckFollowsTheFolderRights) {
    EXPECT_TRUE(isFolderWritable(user.path()));
    EXPECT_FALSE(isFolderWritable(user.file("missing")));
    // Asking leaves nothing behind.
    EXPECT_TRUE(std::filesystem::is_empty(user.path()));
#ifdef _WIN32
    GTEST_SKIP() << "a folder's access list is not set from here";
#else
    if (geteuid() == 0) GTEST_SKIP() << "permission bits do not stop root";
    // Reading and entering stay allowed, so a file in the folder could still be found; just
    // creating one is denied.
    std::filesystem::permissions(
        program.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_FALSE(isFolderWritable(program.path()));
    // No settings file lies beside the program here, so the refused folder sends the path to the
    // user's folder.
    EXPECT_EQ(CConfig(place).path(), userFolder + "/Zentorra.ini");
#endif
}

// The result is the base folder with the program's own folder added, and no value if no variable
// gives a base. On Windows, backslashes become forward slashes and a trailing separator is
// dropped.
TEST(UserSettingsFolder, ComesFromTheEnvironment) {
    const struct {
        const char* name;
        // An empty optional means that the variable is not set, which is not the same as set to an
        // empty text.
        std::optional<std::string> first;   // XDG_CONFIG_HOME, or APPDATA on Windows
        std::optional<std::string> second;  // HOME (unused on Windows)
        std::optional<std::string> expected;
    } cases[] = {
#ifdef _WIN32
        {"roaming folder", "C:\\Users\\u\\AppData\\Roaming", std::nullopt,
         "C:/Users/u/AppData/Roaming/Brisquel"},
        {"trailing separator", "D:\\Profiles\\", std::nullopt, "D:/Profiles/Brisquel"},
        {"none", std::nullopt, std::nullopt, std::nullopt},
#else
        {"XDG folder", "/x/config", "/home/u", "/x/config/brisquel"},
        {"relative XDG folder is ignored", "config", "/home/u", "/home/u/.config/brisquel"},
        {"home only", std::nullopt, "/home/u", "/home/u/.config/brisquel"},
        {"none", std::nullopt, std::nullopt, std::nullopt},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
#ifdef _WIN32
        const ScopedEnvironment first("APPDATA", c.first);
#else
        // Both objects need a name: an unnamed one would be destroyed at the end of its own line,
        // before the folder is looked up. They end with each round, so the next row starts with
        // new ones.
        const ScopedEnvironment first("XDG_CONFIG_HOME", c.first);
        const ScopedEnvironment second("HOME", c.second);
#endif
        EXPECT_EQ(platform::userSettingsFolder(), c.expected);
    }
}
