#include <gtest/gtest.h>

#include <string>

#include "platform/paths.h"
#include "settings/program_path.h"

using namespace brisquel;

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
        EXPECT_EQ(ResolveProgramPath(c.folder, c.name), c.expected) << c.folder << " " << c.name;
    }
}

TEST(ProgramPath, FolderCanBePointedElsewhereAndBack) {
    SetProgramFolder("/srv/somewhere/");
    EXPECT_EQ(ProgramFolder(), "/srv/somewhere");
    SetProgramFolder("");
    std::string own = platform::executableFolder();
    own.pop_back();
    EXPECT_EQ(ProgramFolder(), own);
}
