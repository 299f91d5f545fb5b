/*
 * Turns the collected facts into the report's text, one "name: value" line each; an empty fact
 * still gets its line.
 */
#include "control/bug_report.h"

#include <cstdio>

namespace brisquel {
namespace {

std::string line(const char* name, const std::string& value) {
    return std::string(name) + ": " + value + "\n";
}

std::string windowText(platform::WindowHandle window) {
    if (window == platform::kNoWindow) return "none";
    // Room for "0x", 16 hexadecimal digits of a 64-bit handle and the end mark, 19 characters in
    // all.
    char text[24];
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(window));
    return text;
}

}  // namespace

std::string composeBugReport(const BugReportFacts& facts) {
    std::string report = "Brisquel " BRISQUEL_VERSION " bug report\n\n";
    report += line("Asked from", facts.context);
    report += line("System", facts.system);
    report += line("Game window", windowText(facts.gameWindow));
    report += line("Game window title", facts.gameTitle);
    report += line("Last screen status", facts.lastStatus);
    report += "\nSettings (" + facts.settingsFile + ")\n";
    // Driven by the settings table, so a field added there appears here without a change.
    for (const SettingsField& field : kSettingsFields)
        report += line(field.name, fieldText(facts.settings, field));
    report += "\nWhat happened, and what did you expect?\n\n";
    return report;
}

}  // namespace brisquel
