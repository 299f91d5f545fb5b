/*
 * Runs the program from its command line to its exit status. An answered command line ends it
 * before any window or desktop is opened. Otherwise the desktop, clock, event pump, timers and
 * link opener are built before the window that uses them, and so are destroyed after it.
 */
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <memory>
#include <string>
#include <vector>

#include "app/win32/command_line.h"
#include "app/win32/main_window.h"
#include "app/win32/shell_link_opener.h"
#include "platform/host.h"
#include "platform/open_desktop.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_event_pump.h"
#include "platform/win32/win32_timer_host.h"
#include "screen/matching_templates.h"

namespace {

// Item 0 is the program's own name, so the loop starts at 1. The whole array is one block, freed
// by a single LocalFree.
std::vector<std::string> commandLineArguments() {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i) arguments.push_back(brisquel::platform::win32::narrow(wide[i]));
    LocalFree(wide);
    return arguments;
}

// A user who started the program with its output taken sees what this run counted: the
// statistics slots that show something.
void printStatistics(brisquel::Assistant& assistant) {
    HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    if (output == nullptr || output == INVALID_HANDLE_VALUE) return;
    std::string line;
    for (auto slot :
         {brisquel::TextSlot::Games, brisquel::TextSlot::HighScore, brisquel::TextSlot::Tokens}) {
        const std::string& text = assistant.text(slot);
        if (text.empty()) continue;
        // The comma goes in only between texts: with the middle slot empty, the line holds the
        // first and third with one ", " between them.
        if (!line.empty()) line += ", ";
        line += text;
    }
    line += "\n";
    DWORD written = 0;
    WriteFile(output, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    using namespace brisquel;
    if (const auto answer = win32::answerCommandLine(commandLineArguments())) {
        win32::printAnswer(*answer);
        return answer->status;
    }
    // A dialog whose template names an unregistered control class does not open, so the classes
    // are registered first.
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);

    const ProgramPlace place = ProgramPlace::ofRunningProgram();
    screen::readUserTemplatesFrom(place);
    const std::unique_ptr<platform::Desktop> desktop = platform::openDesktop(place.folder());
    platform::EmptyDesktop noDesktop;
    platform::SystemClock clock;
    platform::win32::Win32EventPump pump;
    // The empty desktop stands in when none could be opened, so the window has one to work with
    // either way.
    const platform::Host host{desktop ? *desktop : noDesktop, clock, pump};
    platform::win32::Win32TimerHost timers;
    win32::ShellLinkOpener links;
    win32::MainWindow window(host, place, timers, links);
    const INT_PTR result = window.run(instance);
    printStatistics(window.assistant());
    // DialogBoxParamW gives 0 or -1 when the dialog could not be opened, which ends here as status
    // 1.
    return result == IDCANCEL || result == IDOK ? 0 : 1;
}
