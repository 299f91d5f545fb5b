/*
 * Checks how file names from the settings are resolved against the program's folder, and how
 * ProgramPlace describes that folder, the user's settings folder and the right to write.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/files.h"
#include "platform/paths.h"
#include "settings/program_path.h"

using namespace brisquel;

// Joined paths come out with forward slashes and without doubled ones. A name with a drive or a
// leading slash is returned unchanged, backslashes included, while a leading backslash still
// counts as relative to the folder.
TEST(ProgramPath, NamesWithoutDriveGoUnderTheProgramFolder) {
    const struct {
        const char* folder;
        const char* name;
        const char* expected;
    } cases[] = {
        {"/opt/brisquel", "Zentorra.wav", "/opt/brisquel/Zentorra.wav"},
        {"/opt/brisquel", "sounds\\ding.wav", "/opt/brisquel/sounds/ding.wav"},
        {"/opt/brisquel", "sounds/ding.wav", "/opt/brisquel/sounds/ding.wav"},
        {"/opt/brisquel", "\\ding.wav", "/opt/brisquel/ding.wav"},
        {"/opt/brisquel", "C:\\Windows\\Media\\ding.wav", "C:\\Windows\\Media\\ding.wav"},
        {"/opt/brisquel", "/usr/share/sounds/ding.wav", "/usr/share/sounds/ding.wav"},
        {"/opt//brisquel/", "a.wav", "/opt/brisquel/a.wav"},
        {"C:\\Games\\Brisquel", "a.wav", "C:/Games/Brisquel/a.wav"},
        {"", "a.wav", "/a.wav"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(resolveProgramPath(c.folder, c.name), c.expected) << c.folder << " " << c.name;
    }
}

TEST(ProgramPath, PlaceIsTheProgramsOwnFolderUnlessGivenAnother) {
    std::string own = platform::executableFolder();
    // Drops the separator at the end of executableFolder's result, as programFolder returns the
    // path without one.
    own.pop_back();
    EXPECT_EQ(programFolder(), own);
    EXPECT_EQ(ProgramPlace::ofRunningProgram().folder(), own);
    EXPECT_EQ(ProgramPlace::ofRunningProgram().userSettingsFolder(),
              platform::userSettingsFolder().value_or(""));
    // The program's own file is in the folder.
    EXPECT_TRUE(std::filesystem::exists(platform::pathFromUtf8(own)));

    // The folder is given with a trailing slash but kept without it, and the check passed in here
    // answers for isWritable in place of the real one.
    const ProgramPlace elsewhere(
        "/srv/somewhere/", [](const std::string& folder) { return folder == "/srv/somewhere"; });
    EXPECT_EQ(elsewhere.folder(), "/srv/somewhere");
    EXPECT_TRUE(elsewhere.isWritable("/srv/somewhere"));
    EXPECT_FALSE(elsewhere.isWritable(own));
}
