#include "platform/wayland/sway_tree.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace brisquel::platform {

namespace {

using nlohmann::json;

std::int32_t intOf(const json& node, const char* key) {
    const auto it = node.find(key);
    return it != node.end() && it->is_number_integer() ? it->get<std::int32_t>() : 0;
}

std::string textOf(const json& node, const char* key) {
    const auto it = node.find(key);
    return it != node.end() && it->is_string() ? it->get<std::string>() : std::string();
}

Rect rectOf(const json& node) {
    const auto it = node.find("rect");
    if (it == node.end() || !it->is_object()) return {};
    const std::int32_t x = intOf(*it, "x");
    const std::int32_t y = intOf(*it, "y");
    return {x, y, x + intOf(*it, "width"), y + intOf(*it, "height")};
}

// An output's scale; 1 when sway reports none (or a disabled output's -1).
double scaleOf(const json& output) {
    const auto it = output.find("scale");
    return it != output.end() && it->is_number() && it->get<double>() > 0 ? it->get<double>() : 1.0;
}

const json& childrenOf(const json& node, const char* key) {
    static const json none = json::array();
    const auto it = node.find(key);
    return it != node.end() && it->is_array() ? *it : none;
}

// Where a child stands in its parent's focus order (most recently focused first).
std::size_t focusRank(const json& parent, const json& child) {
    const json& focus = childrenOf(parent, "focus");
    const auto id = child.value("id", std::int64_t{-1});
    for (std::size_t i = 0; i < focus.size(); ++i)
        if (focus[i].is_number_integer() && focus[i].get<std::int64_t>() == id) return i;
    return focus.size();
}

struct Walk {
    std::vector<SwayWindow>& out;
    bool scratchpad = false;

    void node(const json& n) {
        const json& tiled = childrenOf(n, "nodes");
        const json& floating = childrenOf(n, "floating_nodes");
        if (tiled.empty() && floating.empty()) {
            if (n.contains("pid")) out.push_back(window(n));
            return;
        }
        // Floating windows are drawn above the tiled ones, the last of the list on top.
        for (auto it = floating.rbegin(); it != floating.rend(); ++it) node(*it);
        std::vector<const json*> ordered;
        for (const json& child : tiled) ordered.push_back(&child);
        std::stable_sort(ordered.begin(), ordered.end(), [&](const json* a, const json* b) {
            return focusRank(n, *a) < focusRank(n, *b);
        });
        for (const json* child : ordered) node(*child);
    }

    SwayWindow window(const json& n) const {
        SwayWindow w;
        w.id = n.value("id", std::int64_t{0});
        w.title = textOf(n, "name");
        w.appId = textOf(n, "app_id");
        if (w.appId.empty()) {
            const auto props = n.find("window_properties");
            if (props != n.end() && props->is_object()) w.appId = textOf(*props, "class");
        }
        w.pid = intOf(n, "pid");
        w.rect = rectOf(n);
        w.minimised = scratchpad;
        const auto visible = n.find("visible");
        w.visible =
            !scratchpad && visible != n.end() && visible->is_boolean() && visible->get<bool>();
        const auto focused = n.find("focused");
        w.focused = focused != n.end() && focused->is_boolean() && focused->get<bool>();
        return w;
    }
};

}  // namespace

std::optional<SwayTree> parseSwayTree(const std::string& text) {
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object() || textOf(root, "type") != "root")
        return std::nullopt;
    SwayTree tree;
    tree.rootId = root.value("id", std::int64_t{0});
    for (const json& output : childrenOf(root, "nodes")) {
        const bool scratchpad = textOf(output, "name") == "__i3";
        if (!scratchpad) tree.outputs.push_back({rectOf(output), scaleOf(output)});
        Walk walk{tree.windows, scratchpad};
        for (const json& workspace : childrenOf(output, "nodes")) walk.node(workspace);
    }
    std::stable_partition(tree.windows.begin(), tree.windows.end(),
                          [](const SwayWindow& w) { return w.visible; });
    return tree;
}

}  // namespace brisquel::platform
