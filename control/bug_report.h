#pragma once

#include <string>

#include "platform/desktop.h"
#include "settings/settings.h"

namespace brisquel {

// The bug-report window every window of the program opens: its window class and title, by which
// the watch tick also knows it is open.
inline constexpr const char* kBugReportWindowClass = "libBRDlg";
inline constexpr const char* kBugReportTitle = "Send Bug Report";

// What a bug report tells.
struct BugReportFacts {
    std::string context;
    // The operating system by name, as the window toolkit or the system tells it.
    std::string system;
    platform::WindowHandle gameWindow = platform::kNoWindow;
    std::string gameTitle;
    std::string lastStatus;
    Settings settings;
    std::string settingsFile;
};

// The report as plain text: the program's version, the facts and every setting, then room for
// the user's own words.
std::string composeBugReport(const BugReportFacts& facts);

}  // namespace brisquel
