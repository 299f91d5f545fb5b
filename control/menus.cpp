#include "control/menus.h"

namespace brisquel {

namespace {

const MenuItem kMenuSeparator{};

}  // namespace

const std::vector<Menu>& mainMenus() {
    static const std::vector<Menu> menus = {
        {"Options",
         {{"Program options", Command::ProgramOptions},
          kMenuSeparator,
          {"Request a feature", Command::RequestAFeature}}},
        {"Rooms", {{"Pogo", Command::Pogo}}},
        {"Help",
         {{"About Brisquel", Command::About},
          kMenuSeparator,
          {"Website", Command::Website},
          {"Instructions", Command::Instructions},
          kMenuSeparator,
          {"&Submit a bug report", Command::BugReport}}},
    };
    return menus;
}

const std::vector<MenuItem>& trayMenuItems() {
    static const std::vector<MenuItem> items = {
        {"Restore", Command::Restore},
        kMenuSeparator,
        {"Options", Command::ProgramOptions},
        kMenuSeparator,
        {"Exit", Command::Exit},
    };
    return items;
}

}  // namespace brisquel
