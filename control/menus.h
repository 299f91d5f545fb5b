#pragma once

#include <string>
#include <vector>

namespace brisquel {

// What a menu item does. The window carries out the ones that open its own windows (options,
// About, restore, exit); the assistant carries out the rest.
enum class Command {
    ProgramOptions,
    RequestAFeature,
    Pogo,
    About,
    Website,
    Instructions,
    BugReport,
    Restore,
    Exit,
};

// A menu item; an empty label is a separator.
struct MenuItem {
    std::string label;
    Command command = Command::Exit;

    bool isSeparator() const { return label.empty(); }
};

struct Menu {
    std::string title;
    std::vector<MenuItem> items;
};

// The main window's menu bar, left to right.
const std::vector<Menu>& mainMenus();
// The notification-area icon's menu.
const std::vector<MenuItem>& trayMenuItems();

}  // namespace brisquel
