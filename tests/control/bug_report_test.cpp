/*
 * Fills in the facts by hand and checks the text that composeBugReport makes of them, with no
 * assistant or desktop involved. Expected lines are searched for with a newline on both sides, so
 * that only a whole line counts as a match.
 */
#include "control/bug_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/settings.h"

namespace brisquel {
namespace {

// Every choice of the settings record, with a value unlike its default, shows in the report
// under its name.
TEST(BugReport, ListsEverySetting) {
    BugReportFacts facts;
    Settings& s = facts.settings;
    s.playSpeed = 7;
    s.alwaysHint = false;
    s.minimizeToTray = true;
    s.alwaysOnTop = false;
    s.alwaysPlayAgain = false;
    s.playTime = 3;
    s.playSoundOnStart = true;
    s.soundFile = "chime.wav";
    s.smartPlay = true;
    facts.settingsFile = "/srv/brisquel/Zentorra.ini";
    const std::string report = composeBugReport(facts);
    // Goes through the table of fields, so a setting added there is looked for without a change
    // here; it still needs an unlike-default value above.
    for (const SettingsField& field : kSettingsFields) {
        std::string line = "\n";
        line.append(field.name).append(": ").append(fieldText(facts.settings, field)).append("\n");
        EXPECT_NE(report.find(line), std::string::npos) << field.name << " missing in\n" << report;
    }
    // The loop above takes its expected values from fieldText and would follow a mistake in it.
    // These lines are spelled out instead, and fix that true and false are written as 1 and 0.
    for (const char* line :
         {"\nPlaySpeed: 7\n", "\nSmartPlay: 1\n", "\nAlwaysHint: 0\n", "\nPlaySoundOnStart: 1\n",
          "\nSoundFile: chime.wav\n", "\nSettings (/srv/brisquel/Zentorra.ini)\n"})
        EXPECT_NE(report.find(line), std::string::npos) << line << " missing in\n" << report;
}

TEST(BugReport, TellsTheFacts) {
    struct Case {
        const char* name;
        BugReportFacts facts;
        std::vector<std::string> lines;
    };
    BugReportFacts withGame;
    withGame.context = "hlpmenu";
    withGame.system = "Debian GNU/Linux 12";
    withGame.gameWindow = 0x2a00007;
    withGame.gameTitle = "Card game - Browser";
    withGame.lastStatus = "..X.........";
    // Only the context is set. The untouched window must be reported as "none" and not as a
    // number, while a real one appears in hexadecimal, as 0x2a00007 does.
    BugReportFacts fromTray;
    fromTray.context = "tray";
    const std::vector<Case> cases = {
        {"a game window",
         withGame,
         {"Asked from: hlpmenu", "System: Debian GNU/Linux 12", "Game window: 0x2a00007",
          "Game window title: Card game - Browser", "Last screen status: ..X........."}},
        {"no game window", fromTray, {"Asked from: tray", "Game window: none"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string report = composeBugReport(c.facts);
        // The opening line has no newline before it, so it is checked by its start alone, and what
        // follows the name is left open.
        EXPECT_TRUE(report.starts_with("Brisquel ")) << report;
        for (const std::string& line : c.lines)
            EXPECT_NE(report.find(std::string("\n").append(line).append("\n")), std::string::npos)
                << line << " in\n"
                << report;
        // The question has to come last, followed by one empty line.
        EXPECT_TRUE(report.ends_with("\nWhat happened, and what did you expect?\n\n"));
    }
}

}  // namespace
}  // namespace brisquel
