#include "platform/wayland/sway_tree.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

namespace brisquel::platform {

namespace {

using nlohmann::json;

// Sway's trees are a few levels deep; deeper ones are not walked further.
constexpr int kMaxDepth = 64;
// Coordinates and sizes are kept within this, so that sums of them cannot overflow.
constexpr std::int64_t kMaxCoordinate = std::int64_t{1} << 24;

// An integer, kept within `limit`; read as the widest integer of its sign so that no value
// throws. Nothing for other types.
std::optional<std::int64_t> integer(const json& value, std::int64_t limit) {
    if (!value.is_number_integer()) return std::nullopt;
    if (value.is_number_unsigned()) {
        return static_cast<std::int64_t>(
            std::min(value.get<std::uint64_t>(), static_cast<std::uint64_t>(limit)));
    }
    return std::clamp(value.get<std::int64_t>(), -limit, limit);
}

// An integer member, 0 when it is absent or of another type.
std::int64_t integerOf(const json& node, const char* key, std::int64_t limit) {
    const auto it = node.find(key);
    return it == node.end() ? 0 : integer(*it, limit).value_or(0);
}

std::int32_t intOf(const json& node, const char* key) {
    return static_cast<std::int32_t>(integerOf(node, key, kMaxCoordinate));
}

std::int64_t idOf(const json& node) {
    return integerOf(node, "id", std::numeric_limits<std::int64_t>::max());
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
    if (!child.contains("id")) return focus.size();
    const std::int64_t id = idOf(child);
    for (std::size_t i = 0; i < focus.size(); ++i)
        if (integer(focus[i], std::numeric_limits<std::int64_t>::max()) == id) return i;
    return focus.size();
}

struct Walk {
    std::vector<SwayWindow>& out;
    bool scratchpad = false;

    void node(const json& n, int depth = 0) {
        if (!n.is_object() || depth > kMaxDepth) return;
        const json& tiled = childrenOf(n, "nodes");
        const json& floating = childrenOf(n, "floating_nodes");
        if (tiled.empty() && floating.empty()) {
            if (n.contains("pid")) out.push_back(window(n));
            return;
        }
        // Floating windows are drawn above the tiled ones, the last of the list on top.
        for (auto it = floating.rbegin(); it != floating.rend(); ++it) node(*it, depth + 1);
        std::vector<const json*> ordered;
        for (const json& child : tiled) ordered.push_back(&child);
        std::stable_sort(ordered.begin(), ordered.end(), [&](const json* a, const json* b) {
            return focusRank(n, *a) < focusRank(n, *b);
        });
        for (const json* child : ordered) node(*child, depth + 1);
    }

    SwayWindow window(const json& n) const {
        SwayWindow w;
        w.id = idOf(n);
        w.title = textOf(n, "name");
        w.appId = textOf(n, "app_id");
        if (w.appId.empty()) {
            const auto props = n.find("window_properties");
            if (props != n.end() && props->is_object()) w.appId = textOf(*props, "class");
        }
        w.pid = static_cast<std::int32_t>(
            integerOf(n, "pid", std::numeric_limits<std::int32_t>::max()));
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
    tree.rootId = idOf(root);
    for (const json& output : childrenOf(root, "nodes")) {
        if (!output.is_object()) continue;
        const bool scratchpad = textOf(output, "name") == "__i3";
        if (!scratchpad)
            tree.outputs.push_back({textOf(output, "name"), rectOf(output), scaleOf(output)});
        Walk walk{tree.windows, scratchpad};
        for (const json& workspace : childrenOf(output, "nodes")) walk.node(workspace);
    }
    std::stable_partition(tree.windows.begin(), tree.windows.end(),
                          [](const SwayWindow& w) { return w.visible; });
    return tree;
}

}  // namespace brisquel::platform
