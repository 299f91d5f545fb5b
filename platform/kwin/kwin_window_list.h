#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/geometry.h"

namespace brisquel::platform {

// One window as KWin's scripting sees it.
struct KWinWindow {
    std::string id;  // KWin's internal id (a uuid): what a window cast names
    std::string className;
    std::string caption;
    std::int64_t pid = 0;
    Rect frame;  // the window with its decoration; right = left + width
    bool minimised = false;
    // Panels, docks, the desktop, notifications, popups and the like.
    bool shell = false;
    bool active = false;
};

// What the script sends: the screen (all outputs) and the windows, front to back.
struct KWinWindowList {
    Rect screen;
    std::vector<KWinWindow> windows;
};

// The script that KWin runs for Brisquel: it sends the window list to the bus name `service`
// (method "Update" of kKWinListInterface on kKWinListPath, one JSON text) once at its start and
// again whenever a window comes, goes, moves, is renamed, minimised, raised or activated, or
// the screen changes.
std::string kwinWindowListScript(const std::string& service);
// A script that activates the window with the internal id, when there is one.
std::string kwinActivateScript(const std::string& id);

constexpr const char* kKWinListPath = "/org/brisquel/KWinWindows";
constexpr const char* kKWinListInterface = "org.brisquel.KWinWindows";

// Reads the list the script sends. Nothing when the text is not such a list; windows that lack
// an id are left out.
std::optional<KWinWindowList> parseKWinWindowList(const std::string& json);

}  // namespace brisquel::platform
