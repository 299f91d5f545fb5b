/*
 * Fills in the two JavaScript texts that KWin runs and reads back the JSON that the first of them
 * sends. The templates hold placeholders such as %ID%, which replace() swaps for values before a
 * script is handed out. On the way back, parseKWinWindowList() looks up the same key names that
 * describe() and send() write, so a key renamed on one side must be renamed on the other. A field
 * that is missing or of the wrong type falls back to a default; only a window without an id is
 * dropped. No state is kept between calls.
 */
#include "platform/kwin/kwin_window_list.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace brisquel::platform {

namespace {

using nlohmann::json;

// Coordinates and sizes are kept within this, so that sums of them cannot overflow.
constexpr double kMaxCoordinate = 1 << 24;

// Runs inside KWin (JavaScript of KWin 5's scripting). Geometry comes as [x, y, width, height];
// "order" is the stacking position, higher in front.
constexpr const char* kListScript = R"(
var service = %SERVICE%;
function box(g) { return [g.x, g.y, g.width, g.height]; }
function describe(c) {
    return {id: c.internalId.toString(), cls: String(c.resourceClass), caption: String(c.caption),
        pid: c.pid, frame: box(c.frameGeometry),
        minimised: !!c.minimized, active: workspace.activeClient === c,
        shell: !!(c.specialWindow || c.popupWindow || c.desktopWindow || c.dock),
        order: c.stackingOrder};
}
function send() {
    var clients = workspace.clientList(), list = [];
    for (var i = 0; i < clients.length; ++i) list.push(describe(clients[i]));
    callDBus(service, "%PATH%", "%INTERFACE%", "Update",
        JSON.stringify({screen: box(workspace.virtualScreenGeometry), windows: list}));
}
function watch(c) {
    c.frameGeometryChanged.connect(send);
    c.captionChanged.connect(send);
    c.minimizedChanged.connect(send);
    if (c.stackingOrderChanged) c.stackingOrderChanged.connect(send);
}
var clients = workspace.clientList();
for (var i = 0; i < clients.length; ++i) watch(clients[i]);
workspace.clientAdded.connect(function (c) { watch(c); send(); });
workspace.clientRemoved.connect(send);
workspace.clientActivated.connect(send);
workspace.virtualScreenGeometryChanged.connect(send);
send();
)";

// An id that matches no client leaves the active window as it is. The placeholder stands without
// quotes, because literal() brings its own.
constexpr const char* kActivateScript = R"(
var id = %ID%;
var clients = workspace.clientList();
for (var i = 0; i < clients.length; ++i)
    if (clients[i].internalId.toString() === id) workspace.activeClient = clients[i];
)";

// Changes each occurrence of the key in place. The key must not be empty, since an empty one is
// found at each position and the loop would not end.
void replace(std::string& text, const std::string& key, const std::string& value) {
    // The search goes on behind the inserted value, so a value that contains the key is not
    // replaced again.
    for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
}

// A JavaScript string literal: JSON's quoting is JavaScript's.
std::string literal(const std::string& text) {
    return json(text).dump(-1, ' ', true, json::error_handler_t::replace);
}

// A missing key and a value that is not a string both give an empty text, so the caller cannot
// tell them apart.
std::string textOf(const json& node, const char* key) {
    const auto it = node.find(key);
    return it != node.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Only a real JSON boolean counts: a 1 or "true" reads as false. That is why the script turns its
// values into booleans with `!!`.
bool flagOf(const json& node, const char* key) {
    const auto it = node.find(key);
    return it != node.end() && it->is_boolean() && it->get<bool>();
}

// Serves the process id and the stacking order too, so both are held to the same limit of
// 16777216. Linux process ids stay at or below 4194304 and pass unchanged.
double numberOf(const json& node, const char* key) {
    const auto it = node.find(key);
    if (it == node.end() || !it->is_number()) return 0;
    const double v = it->get<double>();
    return std::isfinite(v) ? std::clamp(v, -kMaxCoordinate, kMaxCoordinate) : 0;
}

// [x, y, width, height] in KWin's logical pixels, which may be fractions; rounded to whole ones.
Rect boxOf(const json& node, const char* key) {
    // Position and size are rounded separately, so a window keeps its size wherever it stands:
    // [10.4, 20, 100.4, 50] gives left 10 and width 100, hence right 110, although 110.8 would
    // round to 111.
    const auto it = node.find(key);
    // Anything but four elements gives a default Rect; a single bad element further down only
    // becomes 0 and the other three are kept.
    if (it == node.end() || !it->is_array() || it->size() != 4) return {};
    double v[4] = {};
    for (std::size_t i = 0; i < 4; ++i) {
        const json& n = (*it)[i];
        v[i] = n.is_number() && std::isfinite(n.get<double>())
                   ? std::clamp(n.get<double>(), -kMaxCoordinate, kMaxCoordinate)
                   : 0;
    }
    const auto left = static_cast<std::int32_t>(std::lround(v[0]));
    const auto top = static_cast<std::int32_t>(std::lround(v[1]));
    // A negative size becomes 0, so right is never less than left. With both parts at the limit,
    // left + width reaches 33554432, well within 32 bits.
    const auto width = static_cast<std::int32_t>(std::lround(std::max(v[2], 0.0)));
    const auto height = static_cast<std::int32_t>(std::lround(std::max(v[3], 0.0)));
    return {left, top, left + width, top + height};
}

}  // namespace

// The service goes in as a complete quoted literal, while path and interface go in bare because
// the template already has quotes around them.
std::string kwinWindowListScript(const std::string& service) {
    std::string script = kListScript;
    replace(script, "%SERVICE%", literal(service));
    replace(script, "%PATH%", kKWinListPath);
    replace(script, "%INTERFACE%", kKWinListInterface);
    return script;
}

// Quotes or backslashes in the id are escaped by literal(), so they stay inside the JavaScript
// string.
std::string kwinActivateScript(const std::string& id) {
    std::string script = kActivateScript;
    replace(script, "%ID%", literal(id));
    return script;
}

std::optional<KWinWindowList> parseKWinWindowList(const std::string& text) {
    // The `false` turns exceptions off: malformed text gives a discarded value, which the next
    // line tests.
    const json top = json::parse(text, nullptr, false);
    if (top.is_discarded() || !top.is_object()) return std::nullopt;
    const auto list = top.find("windows");
    if (list == top.end() || !list->is_array()) return std::nullopt;
    // The stacking order is kept beside each window only for sorting, as KWinWindow has no field
    // for it.
    std::vector<std::pair<double, KWinWindow>> ordered;
    for (const json& node : *list) {
        if (!node.is_object()) continue;
        KWinWindow w;
        w.id = textOf(node, "id");
        if (w.id.empty()) continue;
        w.className = textOf(node, "cls");
        w.caption = textOf(node, "caption");
        w.pid = static_cast<std::int64_t>(numberOf(node, "pid"));
        w.frame = boxOf(node, "frame");
        w.minimised = flagOf(node, "minimised");
        w.shell = flagOf(node, "shell");
        w.active = flagOf(node, "active");
        // JSON.stringify leaves out undefined properties, so a client without a stacking order
        // arrives without "order" and counts as 0. If that holds for all of them, the stable sort
        // leaves the list as KWin sent it. Orders 2, 5, 5 come out as 5, 5, 2.
        ordered.emplace_back(numberOf(node, "order"), std::move(w));
    }
    // Front first; windows at the same height keep KWin's order.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    KWinWindowList result;
    result.screen = boxOf(top, "screen");
    result.windows.reserve(ordered.size());
    for (auto& entry : ordered) result.windows.push_back(std::move(entry.second));
    return result;
}

}  // namespace brisquel::platform
