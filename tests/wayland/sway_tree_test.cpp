// Reading sway's get_tree reply: which windows, in which order, with which facts.
#include "platform/wayland/sway_tree.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace brisquel::platform {
namespace {

// A tree as sway 1.7 answers it, cut to the fields that matter: one real output at scale 2 with two
// workspaces (the second not shown), a tiled split holding two windows, two floating windows
// and one window in the scratchpad.
const char* const kTree = R"({
 "id": 1, "type": "root", "name": "root", "rect": {"x": 0, "y": 0, "width": 1280, "height": 1024},
 "nodes": [
  {"id": 2147483647, "type": "output", "name": "__i3",
   "rect": {"x": 0, "y": 0, "width": 1280, "height": 1024},
   "nodes": [{"id": 2147483646, "type": "workspace", "name": "__i3_scratch", "nodes": [],
     "floating_nodes": [{"id": 40, "type": "floating_con", "name": "Stashed", "app_id": "foot",
       "pid": 400, "visible": false, "focused": false, "nodes": [], "floating_nodes": [],
       "rect": {"x": 10, "y": 10, "width": 500, "height": 500}}]}]},
  {"id": 3, "type": "output", "name": "HEADLESS-1", "scale": 2.0,
   "rect": {"x": 0, "y": 0, "width": 1280, "height": 1024}, "focus": [4, 9],
   "nodes": [
    {"id": 4, "type": "workspace", "name": "1", "focus": [12, 5, 11],
     "rect": {"x": 0, "y": 0, "width": 1280, "height": 1024},
     "nodes": [{"id": 5, "type": "con", "name": null, "focus": [7, 6],
       "rect": {"x": 0, "y": 0, "width": 1280, "height": 1024},
       "nodes": [
        {"id": 6, "type": "con", "name": "Left", "app_id": "org.example.left", "pid": 60,
         "visible": true, "focused": false, "nodes": [], "floating_nodes": [],
         "rect": {"x": 0, "y": 0, "width": 640, "height": 1024}},
        {"id": 7, "type": "con", "name": "Right - Chromium", "app_id": null, "pid": 70,
         "window_properties": {"class": "Chromium", "instance": "chromium"},
         "visible": true, "focused": false, "nodes": [], "floating_nodes": [],
         "rect": {"x": 640, "y": 0, "width": 640, "height": 1024}}]}],
     "floating_nodes": [
       {"id": 11, "type": "floating_con", "name": "Brisquel Practice",
        "app_id": "brisquel-practice", "pid": 110, "visible": true, "focused": false,
        "nodes": [], "floating_nodes": [],
        "rect": {"x": 0, "y": 0, "width": 808, "height": 707}},
       {"id": 12, "type": "floating_con", "name": "Brisquel 3.2 - Pogo version",
        "app_id": "brisquel", "pid": 120, "visible": true, "focused": true,
        "nodes": [], "floating_nodes": [],
        "rect": {"x": 1040, "y": 40, "width": 232, "height": 400}}]},
    {"id": 9, "type": "workspace", "name": "2",
     "rect": {"x": 0, "y": 0, "width": 1280, "height": 1024},
     "nodes": [{"id": 13, "type": "con", "name": "Elsewhere", "app_id": "firefox-esr",
       "pid": 130, "visible": false, "focused": false, "nodes": [], "floating_nodes": [],
       "rect": {"x": 0, "y": 0, "width": 1280, "height": 1024}}],
     "floating_nodes": []}]}]
})";

// The expected order follows from the tree. Workspace 1 lists its floating windows as 11, 12, and
// the last is on top, so 12 comes before 11. Container 5 has focus [7, 6], which puts 7 before 6
// although 6 stands first among its nodes. The hidden windows 40 and 13 follow in tree order.
TEST(SwayTree, ListsWindowsFrontToBackWithTheirFacts) {
    const auto tree = parseSwayTree(kTree);
    ASSERT_TRUE(tree.has_value());
    EXPECT_EQ(tree->rootId, 1);
    // The tree holds two nodes of type output, but __i3, the home of the scratchpad, must not
    // count as a screen. Its window 40 is still listed below.
    ASSERT_EQ(tree->outputs.size(), 1u);
    EXPECT_EQ(tree->outputs[0].name, "HEADLESS-1");
    EXPECT_EQ(tree->outputs[0].rect, (Rect{0, 0, 1280, 1024}));
    EXPECT_EQ(tree->outputs[0].scale, 2.0);

    // Floating above tiled, the last floating one on top; tiled by focus; hidden ones last.
    std::vector<std::int64_t> order;
    for (const SwayWindow& w : tree->windows) order.push_back(w.id);
    EXPECT_EQ(order, (std::vector<std::int64_t>{12, 11, 7, 6, 40, 13}));

    const SwayWindow& brisquel = tree->windows[0];
    EXPECT_EQ(brisquel.title, "Brisquel 3.2 - Pogo version");
    EXPECT_EQ(brisquel.appId, "brisquel");
    EXPECT_EQ(brisquel.pid, 120);
    // The tree gives a place and a size, the Rect its edges: 1040 + 232 = 1272 and 40 + 400 = 440,
    // so right and bottom lie one past the last pixel. The output's scale of 2 is not applied
    // here.
    EXPECT_EQ(brisquel.rect, (Rect{1040, 40, 1272, 440}));
    EXPECT_TRUE(brisquel.visible);
    EXPECT_TRUE(brisquel.focused);

    // An XWayland window has no app id: its X11 class stands in.
    EXPECT_EQ(tree->windows[2].appId, "Chromium");
    // Window 7 heads its container's focus list, but that list only settles the order; the focused
    // flag comes from the window's own field.
    EXPECT_FALSE(tree->windows[2].focused);

    // Both hidden windows have visible false in the tree. Only the one in the scratchpad counts as
    // minimised; window 13 merely sits on a workspace that is not shown.
    const SwayWindow& stashed = tree->windows[4];
    EXPECT_TRUE(stashed.minimised);
    EXPECT_FALSE(stashed.visible);
    const SwayWindow& elsewhere = tree->windows[5];
    EXPECT_FALSE(elsewhere.minimised);
    EXPECT_FALSE(elsewhere.visible);
}

// No value means the text is not a usable reply: broken JSON, a JSON array, or an object whose
// type is not root. The last case is a root object cut off before its closing brace.
TEST(SwayTree, RefusesWhatIsNotATree) {
    for (const char* text : {"", "not json", "[]", R"({"type": "output"})", R"({"type": "root")"})
        EXPECT_FALSE(parseSwayTree(text).has_value()) << text;
    // A root without children is a valid tree with no windows, so a caller can tell a bare desktop
    // from a bad reply.
    const auto empty = parseSwayTree(R"({"type": "root", "id": 1, "nodes": []})");
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->windows.empty());
}

TEST(SwayTree, AnyShapeOfTreeGivesWindowsOrNoneAndNeverThrows) {
    // 20,000 arrays inside each other: the nesting alone must not exhaust the stack or throw.
    const std::string deep = std::string(20000, '[') + std::string(20000, ']');
    // Well-formed JSON with thousands of nodes inside each other, so it tries the walk over the
    // tree as well as the reading of the text. The two closing pairs added at the end match the
    // two levels opened here.
    std::string nested = R"({"type": "root", "nodes": [{"nodes": [)";
    for (int i = 0; i < 5000; ++i) nested += R"({"nodes": [)";
    for (int i = 0; i < 5000; ++i) nested += "]}";
    nested += "]}]}";
    // Fields of the wrong type and numbers out of range. In the large rect, x + width is
    // 2147483647 + 2147483647 = 4294967294, more than a signed 32-bit edge can hold.
    const std::string cases[] = {
        R"({"type": "root", "id": "one", "nodes": []})",
        R"({"type": "root", "id": 1.5, "nodes": "x"})",
        R"({"type": "root", "nodes": [{"nodes": [{"pid": 1, "id": "w", "focus": ["a"]}]}]})",
        R"({"type": "root", "nodes": [{"nodes": [{"nodes": [{"pid": 1, "id": {}}], "focus": [1]}]}]})",
        R"({"type": "root", "nodes": [1, null, {"nodes": [2, {"pid": "x", "rect": 3}]}]})",
        R"({"type": "root", "nodes": [{"nodes": [{"pid": 99999999999, "id": 18446744073709551615,
            "rect": {"x": 2147483647, "y": -2147483648, "width": 2147483647,
                     "height": 18446744073709551615}}]}]})",
        deep,
        nested,
    };
    for (const std::string& text : cases) {
        // The deep cases run to tens of thousands of characters, so a failure message shows only
        // the start of the text.
        SCOPED_TRACE(text.substr(0, 120));
        std::optional<SwayTree> tree;
        EXPECT_NO_THROW(tree = parseSwayTree(text));
        // Refusing the text is as good an answer as a tree; only a tree that was returned has
        // windows to check.
        if (!tree) continue;
        for (const SwayWindow& w : tree->windows) {
            // Whatever the numbers were, right and bottom must not wrap round to lie before left
            // and top.
            EXPECT_LE(w.rect.left, w.rect.right);
            EXPECT_LE(w.rect.top, w.rect.bottom);
        }
    }
    // Picked by position: the third case, whose window has the string "w" for an id and a string
    // in its focus list. The window is kept, with id 0 in place of the unusable one. A case
    // inserted ahead of it would shift this index.
    const auto odd = parseSwayTree(cases[2]);
    ASSERT_TRUE(odd.has_value());
    ASSERT_EQ(odd->windows.size(), 1u);
    EXPECT_EQ(odd->windows[0].id, 0);
}

TEST(SwayTree, AnOutputWithoutAUsableScaleCountsAsUnscaled) {
    // A negative number and a number written as a string are both unusable. The fragments that
    // hold a scale bring their own comma, so the text stays valid JSON and the result depends on
    // the scale alone.
    for (const char* scale : {"", R"("scale": -1,)", R"("scale": "2",)"}) {
        const auto tree =
            parseSwayTree(std::string(R"({"type": "root", "id": 1, "nodes": [)") +
                          R"({"type": "output", "name": "HDMI-A-1", )" + scale +
                          R"( "rect": {"x": 0, "y": 0, "width": 800, "height": 600}}]})");
        ASSERT_TRUE(tree.has_value()) << scale;
        ASSERT_EQ(tree->outputs.size(), 1u);
        EXPECT_EQ(tree->outputs[0].scale, 1.0) << scale;
    }
}

}  // namespace
}  // namespace brisquel::platform
