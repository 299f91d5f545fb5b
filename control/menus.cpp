#include "control/menus.h"

namespace brisquel {

namespace {

const MenuItem kSeparator{};

}  // namespace

const std::vector<Menu>& mainMenus() {
    static const std::vector<Menu> menus = {
        {"Options",
         {{"Program options", Command::kProgramOptions},
          kSeparator,
          {"Request a feature", Command::kRequestAFeature}}},
        {"Rooms", {{"Pogo", Command::kPogo}}},
        {"Help",
         {{"About Brisquel", Command::kAbout},
          kSeparator,
          {"Website", Command::kWebsite},
          {"Instructions", Command::kInstructions},
          kSeparator,
          {"&Submit a bug report", Command::kBugReport}}},
    };
    return menus;
}

const std::vector<MenuItem>& trayMenuItems() {
    static const std::vector<MenuItem> items = {
        {"Restore", Command::kRestore},
        kSeparator,
        {"Options", Command::kProgramOptions},
        kSeparator,
        {"Exit", Command::kExit},
    };
    return items;
}

}  // namespace brisquel
