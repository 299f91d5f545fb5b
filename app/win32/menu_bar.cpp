/*
 * Builds the menu bar and the tray menu from the shared menu lists, and translates between
 * commands and item ids. Both directions read kIds: fill() gets ids through commandId(), and
 * commandOfId() turns them back into commands.
 */
#include "app/win32/menu_bar.h"

#include "app/win32/resource_ids.h"
#include "platform/win32/wide.h"

namespace brisquel::win32 {

namespace {

struct CommandIds {
    Command command;
    UINT menuBar;
    UINT tray;
};

// Only ProgramOptions has a different id for each menu. A command without a row here would get id
// 0 in its menu, and commandOfId() maps 0 to nothing.
constexpr CommandIds kIds[] = {
    {Command::ProgramOptions, ID_PROGRAM_OPTIONS, ID_TRAY_OPTIONS},
    {Command::RequestAFeature, ID_REQUEST_A_FEATURE, ID_REQUEST_A_FEATURE},
    {Command::Pogo, ID_POGO, ID_POGO},
    {Command::About, ID_ABOUT, ID_ABOUT},
    {Command::Website, ID_WEBSITE, ID_WEBSITE},
    {Command::Instructions, ID_INSTRUCTIONS, ID_INSTRUCTIONS},
    {Command::BugReport, ID_BUG_REPORT, ID_BUG_REPORT},
    {Command::Restore, ID_RESTORE, ID_RESTORE},
    {Command::Exit, ID_APP_EXIT, ID_APP_EXIT},
};

void fill(HMENU menu, const std::vector<MenuItem>& items, bool inTray) {
    for (const MenuItem& item : items) {
        if (item.isSeparator()) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        AppendMenuW(menu, MF_STRING, commandId(item.command, inTray),
                    platform::win32::widen(item.label).c_str());
    }
}

}  // namespace

HMENU makeMenuBar() {
    HMENU bar = CreateMenu();
    for (const Menu& menu : mainMenus()) {
        HMENU popup = CreatePopupMenu();
        fill(popup, menu.items, false);
        // With MF_POPUP the id argument carries the submenu's handle. The bar owns the popup from
        // here on, so destroying the bar destroys it too.
        AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup),
                    platform::win32::widen(menu.title).c_str());
    }
    return bar;
}

HMENU makeTrayMenu() {
    HMENU popup = CreatePopupMenu();
    fill(popup, trayMenuItems(), true);
    return popup;
}

UINT commandId(Command command, bool inTray) {
    for (const CommandIds& ids : kIds) {
        if (ids.command == command) return inTray ? ids.tray : ids.menuBar;
    }
    return 0;
}

std::optional<Command> commandOfId(UINT id) {
    for (const CommandIds& ids : kIds) {
        // Either column may match: 32771 from the bar and 32791 from the tray both give
        // ProgramOptions.
        if (ids.menuBar == id || ids.tray == id) return ids.command;
    }
    return std::nullopt;
}

}  // namespace brisquel::win32
