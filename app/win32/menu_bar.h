#pragma once

#include <windows.h>

#include <optional>

#include "control/menus.h"

namespace brisquel::win32 {

// The main window's menu bar and the notification-area icon's pop-up menu, built from the
// menus every window of the program shares; each item carries its command's id.
HMENU makeMenuBar();
HMENU makeTrayMenu();

// The id of a command in the menu bar, or in the pop-up menu when `inTray`.
UINT commandId(Command command, bool inTray);
// The command of a menu item's id; nothing for ids that are not menu items.
std::optional<Command> commandOfId(UINT id);

}  // namespace brisquel::win32
