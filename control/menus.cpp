#include "control/menus.h"

namespace brisquel {

namespace {

const MenuItem kMenuSeparator{};

}  // namespace

const std::vector<Menu>& mainMenus() {
    static const std::vector<Menu> menus = {
        {"Options",
         {{"Program options", Command::kProgramOptions},
          kMenuSeparator,
          {"Request a feature", Command::kRequestAFeature}}},
        {"Rooms", {{"Pogo", Command::kPogo}}},
        {"Help",
         {{"About Brisquel", Command::kAbout},
          kMenuSeparator,
          {"Website", Command::kWebsite},
          {"Instructions", Command::kInstructions},
          kMenuSeparator,
          {"&Submit a bug report", Command::kBugReport}}},
    };
    return menus;
}

const std::vector<MenuItem>& trayMenuItems() {
    static const std::vector<MenuItem> items = {
        {"Restore", Command::kRestore},
        kMenuSeparator,
        {"Options", Command::kProgramOptions},
        kMenuSeparator,
        {"Exit", Command::kExit},
    };
    return items;
}

}  // namespace brisquel
