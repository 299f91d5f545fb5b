#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "settings/profile_file.h"
#include "tests/support/temp_folder.h"

using namespace brisquel;

// Reading stops at the first character that is not a digit, so "12abc" gives 12 and "0x1F" gives
// the 0 before the x. Numbers too large for an int are held at its limits instead of wrapping.
TEST(ProfileFile, IntegersComeFromLeadingSignAndDigits) {
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"42", 42},
        {"  7 ", 7},
        {"12abc", 12},
        {"abc", 0},
        {"-5", -5},
        {"+6", 6},
        {"-", 0},
        {"0x1F", 0},
        {"", 0},
        {"99999999999", 2147483647},
        {"-99999999999", -2147483647 - 1},
    };
    for (const auto& c : cases) EXPECT_EQ(parseProfileInt(c.text), c.value) << c.text;
}

TEST(ProfileFile, WritesKeepOtherLinesAndAddWhereNeeded) {
    TempFolder dir;
    const std::string path = dir.file("a.ini");
    dir.write("a.ini",
              "; kept\r\n[GENERAL]\r\nAlwaysHint:=1\r\nOther=x\r\n\r\n[SOUND]\r\nSoundFile:=a\r\n");
    // Names match in any case, and the file's own spelling survives: the line still reads
    // "AlwaysHint:=0" afterwards.
    ASSERT_TRUE(writeProfileString(path, "general", "ALWAYSHINT:", "0"));
    // A new key goes after the section's last filled line, before the blank one, so the gap above
    // [SOUND] stays. It takes the file's CRLF ending.
    ASSERT_TRUE(writeProfileString(path, "GENERAL", "AlwaysOnTop:", "1"));
    ASSERT_TRUE(writeProfileString(path, "SPEED", "PlaySpeed:", "4"));
    EXPECT_EQ(dir.read("a.ini"),
              "; kept\r\n[GENERAL]\r\nAlwaysHint:=0\r\nOther=x\r\nAlwaysOnTop:=1\r\n\r\n"
              "[SOUND]\r\nSoundFile:=a\r\n[SPEED]\r\nPlaySpeed:=4\r\n");

    // A line break would smuggle another line into the file: refused, file untouched.
    const std::string before = dir.read("a.ini");
    EXPECT_FALSE(writeProfileString(path, "SOUND", "SoundFile:", "x\n[SPEED]"));
    EXPECT_EQ(dir.read("a.ini"), before);

    // Nothing but the file itself remains in the folder: the temporary was renamed or removed.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) {
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST(ProfileFile, FirstWriteCreatesTheFolderAndFile) {
    TempFolder dir;
    const std::string path = dir.path() + "/new/sub/b.ini";
    EXPECT_FALSE(readProfileString(path, "S", "k").has_value());
    ASSERT_TRUE(writeProfileString(path, "S", "k", "v"));
    EXPECT_EQ(readProfileString(path, "s", "K"), "v");
    EXPECT_EQ(dir.read("new/sub/b.ini"), nativeText("[S]\nk=v\n"));
    // A file with Unix line ends gets this system's when written.
    dir.write("lf.ini", "[S]\nk=old\nj=1\n");
    ASSERT_TRUE(writeProfileString(dir.file("lf.ini"), "S", "k", "new"));
    EXPECT_EQ(dir.read("lf.ini"), nativeText("[S]\nk=new\nj=1\n"));
    dir.write("plain", "");
    EXPECT_FALSE(writeProfileString(dir.file("plain/b.ini"), "S", "k", "v"));
}

TEST(ProfileFile, LongValuesAreCutToTheReadBuffer) {
    TempFolder dir;
    const std::string path = dir.file("c.ini");
    ASSERT_TRUE(writeProfileString(path, "S", "k", std::string(40000, 'x')));
    // The write takes all 40000 characters, but a read hands back 32766 at most.
    EXPECT_EQ(readProfileString(path, "S", "k")->size(), 32766u);
}

// Found by the settings fuzzer: a section name with a blank around it was written as "[ name]"
// and then never found again, and names a line cannot hold broke the file's lines.
TEST(ProfileFile, WhatAWriteAcceptsReadsBack) {
    TempFolder dir;
    const std::string path = dir.file("a.ini");
    const struct {
        const char* section;
        const char* key;
    } stored[] = {
        {" PlaySpeed", "TickerUrl:"},
        {"GENERAL ", " AlwaysHint: "},
        {"[odd", "k[ey"},
        {"", ""},
        {"a;b", "x;y"},
    };
    for (const auto& c : stored) {
        ASSERT_TRUE(writeProfileString(path, c.section, c.key, "v")) << c.section << "|" << c.key;
        EXPECT_EQ(readProfileString(path, c.section, c.key), "v") << c.section << "|" << c.key;
    }

    dir.write("a.ini", "[S]\nk=old\n");
    // Each name would be read differently once in a line: "]" ends the section name early, "="
    // ends the key early, a leading "[" looks like a header, and ";" after a blank looks like a
    // comment. The same signs in harmless positions are accepted above.
    const struct {
        const char* section;
        const char* key;
    } refused[] = {{"S]x", "k"}, {"S", "k=x"}, {"S", "[k"}, {"S", " ;k"}};
    for (const auto& c : refused) {
        EXPECT_FALSE(writeProfileString(path, c.section, c.key, "new"))
            << c.section << "|" << c.key;
    }
    EXPECT_EQ(dir.read("a.ini"), "[S]\nk=old\n");
}
