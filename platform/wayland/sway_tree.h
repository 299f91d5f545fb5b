#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/geometry.h"

namespace brisquel::platform {

// One application window in sway's tree.
struct SwayWindow {
    std::int64_t id = 0;  // the container id, as "[con_id=N]" names it
    std::string title;
    // The Wayland app id, or the class of an X11 window shown through XWayland.
    std::string appId;
    std::int32_t pid = 0;
    Rect rect;  // layout pixels, border included; right = left + width
    bool visible = false;
    bool minimised = false;  // kept in the scratchpad
    bool focused = false;
};

// One output: its name (as "HEADLESS-1"), its rectangle in layout pixels and its scale
// (physical pixels per layout pixel).
struct SwayOutput {
    std::string name;
    Rect rect;
    double scale = 1.0;
};

struct SwayTree {
    std::int64_t rootId = 0;
    // Front to back: the visible windows of each output's workspace first (floating ones
    // above tiled ones, the most recently raised first), then the hidden ones.
    std::vector<SwayWindow> windows;
    // The outputs, in sway's order.
    std::vector<SwayOutput> outputs;
};

// Reads the reply to sway's get_tree; nothing when it is not such a reply.
std::optional<SwayTree> parseSwayTree(const std::string& json);

}  // namespace brisquel::platform
