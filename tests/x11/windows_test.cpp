/*
 * Checks the X11 desktop's window queries against windows that the tests open over a connection of
 * their own. Each test sets the scene through x_, puts its questions to desktop_ and compares the
 * answers with plain Xlib's view or with the plan given to open(). Changes that depend on the
 * window manager are only requested by a call, so the tests wait for them with eventually() before
 * relying on them.
 */
#include "test_display.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>

namespace brisquel::platform::testing {
namespace {

// Gives -1 for a window not in the list. As -1 is less than any real index, an order check means
// something only after both windows are known to be listed.
std::ptrdiff_t indexOf(const std::vector<WindowHandle>& list, Window w) {
    const auto it = std::find(list.begin(), list.end(), w);
    return it == list.end() ? -1 : it - list.begin();
}

// Right and bottom are exclusive: with left 100 and right 400, x = 399 is inside and x = 400 is
// not.
bool holds(const Rect& outer, Point p) {
    return p.x >= outer.left && p.x < outer.right && p.y >= outer.top && p.y < outer.bottom;
}

using Windows = X11Test;

TEST_F(Windows, ListsClientsFrontToBackWithFramesAndStates) {
    const Window back = x_->open({.title = "Brisquel back",
                                  .className = "BrisquelBack",
                                  .position = {60, 60},
                                  .size = {300, 220}});
    const Window front = x_->open({.title = "Brisquel front",
                                   .className = "BrisquelFront",
                                   .position = {500, 300},
                                   .size = {37, 23}});

    const auto list = desktop_->topLevelWindows();
    ASSERT_GE(indexOf(list, back), 0);
    ASSERT_GE(indexOf(list, front), 0);
    EXPECT_LT(indexOf(list, front), indexOf(list, back));

    for (const Window w : {back, front}) {
        const auto info = desktop_->windowInfo(w);
        ASSERT_TRUE(info.has_value());
        // The outer rectangle is the frame the window manager drew, title bar included.
        EXPECT_EQ(info->rect, x_->frameRect(w));
        EXPECT_TRUE(holds(info->rect, x_->clientOrigin(w)));
        EXPECT_TRUE(info->visible);
        EXPECT_FALSE(info->minimised);
        EXPECT_FALSE(info->shellRole);
    }
    const auto small = desktop_->windowInfo(front);
    EXPECT_EQ(small->title, "Brisquel front");
    EXPECT_EQ(small->className, "BrisquelFront");
    // 37 by 23 is the inside asked for in the plan, so a strictly larger rectangle shows that the
    // frame is counted even around a tiny window.
    EXPECT_GT(small->rect.right - small->rect.left, 37);
    EXPECT_GT(small->rect.bottom - small->rect.top, 23);

    // Iconifying only sends the window manager a message. XSync gets it to the server, but the
    // state changes later, when the window manager acts on it.
    XIconifyWindow(x_->get(), back, DefaultScreen(x_->get()));
    XSync(x_->get(), False);
    ASSERT_TRUE(eventually([&] {
        const auto info = desktop_->windowInfo(back);
        return info && info->minimised && !info->visible;
    }));
    EXPECT_GE(indexOf(desktop_->topLevelWindows(), back), 0);
}

// The first row sets both names and must yield the UTF-8 one; the second has only the Latin-1
// name, whose single byte E9 must come back as the two UTF-8 bytes C3 A9. The literals are split
// before the letter e because it is a hex digit and would otherwise be read as part of the escape
// before it.
TEST_F(Windows, ReadsTitlesInEveryEncoding) {
    struct Case {
        const char* netName;  // _NET_WM_NAME, UTF-8
        const char* wmName;   // WM_NAME, Latin-1
        const char* expected;
    } cases[] = {
        {"Gr\xc3\xb6\xc3\x9f"
         "e \xe2\x9c\x93",
         "ignored",
         "Gr\xc3\xb6\xc3\x9f"
         "e \xe2\x9c\x93"},
        {nullptr, "Caf\xe9 Pogo", "Caf\xc3\xa9 Pogo"},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        // This window is not shown, so windowInfo() has to read a hidden window too. The default
        // plan has an empty title, which is what the last row expects.
        const Window w = x_->create({});
        if (c.netName != nullptr) {
            x_->setProperty(w, "_NET_WM_NAME", "UTF8_STRING", 8, c.netName,
                            static_cast<int>(std::string(c.netName).size()));
        }
        if (c.wmName != nullptr) {
            x_->setProperty(w, "WM_NAME", "STRING", 8, c.wmName,
                            static_cast<int>(std::string(c.wmName).size()));
        }
        // The properties went out on the test's connection and are read on another, so the server
        // must have handled them first.
        XSync(x_->get(), False);
        const auto info = desktop_->windowInfo(w);
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(info->title, c.expected);
        EXPECT_EQ(info->className, "BrisquelTest");
    }
}

TEST_F(Windows, FlagsShellRolesByWindowType) {
    const struct {
        const char* type;
        bool shell;
    } cases[] = {
        {"_NET_WM_WINDOW_TYPE_NORMAL", false},    {"_NET_WM_WINDOW_TYPE_DIALOG", false},
        {"_NET_WM_WINDOW_TYPE_DOCK", true},       {"_NET_WM_WINDOW_TYPE_DESKTOP", true},
        {"_NET_WM_WINDOW_TYPE_SPLASH", true},     {"_NET_WM_WINDOW_TYPE_NOTIFICATION", true},
        {"_NET_WM_WINDOW_TYPE_POPUP_MENU", true},
    };
    for (const auto& c : cases) {
        const Window w = x_->create({});
        x_->setWindowType(w, c.type);
        const auto info = desktop_->windowInfo(w);
        ASSERT_TRUE(info.has_value()) << c.type;
        EXPECT_EQ(info->shellRole, c.shell) << c.type;
    }
}

TEST_F(Windows, FindsTheFrontmostShownWindowAtAPoint) {
    const Window back =
        x_->open({.title = "Brisquel back", .position = {100, 100}, .size = {300, 200}});
    const Window front =
        x_->open({.title = "Brisquel front", .position = {250, 150}, .size = {300, 200}});
    // Without frames the two windows would share x 250 to 400 and y 150 to 300. The frames shift
    // these edges, so the points below are worked out from the rectangles the desktop reports.
    const Rect backRect = desktop_->windowInfo(back)->rect;
    const Rect frontRect = desktop_->windowInfo(front)->rect;
    const Point overlap{frontRect.left + 5, frontRect.top + 5};
    ASSERT_TRUE(holds(backRect, overlap));

    EXPECT_EQ(desktop_->windowAt(overlap), front);
    EXPECT_EQ(desktop_->windowAt({backRect.left, backRect.top}), back);  // its title bar
    // The last pixel inside the exclusive corner, then the first one past it.
    EXPECT_EQ(desktop_->windowAt({frontRect.right - 1, frontRect.bottom - 1}), front);
    EXPECT_NE(desktop_->windowAt({frontRect.right, frontRect.bottom}), front);

    XIconifyWindow(x_->get(), front, DefaultScreen(x_->get()));
    XSync(x_->get(), False);
    EXPECT_TRUE(eventually([&] { return desktop_->windowAt(overlap) == back; }));
}

TEST_F(Windows, FindsTheDeepestWindowUnderThePointer) {
    const Window back =
        x_->open({.title = "Brisquel back", .position = {100, 100}, .size = {300, 200}});
    const Window button = x_->openChild(back, {20, 20}, {120, 40}, 0x202020, "button");
    const Point origin = x_->clientOrigin(back);
    // The front window covers the right half of the child.
    const Window front = x_->open({.title = "Brisquel front",
                                   .position = {origin.x + 80, origin.y - 30},
                                   .size = {200, 150}});
    const Rect frontRect = desktop_->windowInfo(front)->rect;
    // Measured from the back window's inside, the child spans x 20 to 140 and y 20 to 60, and the
    // front window is asked to start at x 80. So x 30 hits the open part of the child and x 130
    // the covered part.
    const Point onButton{origin.x + 30, origin.y + 30};
    const Point onCoveredButton{origin.x + 130, origin.y + 50};
    ASSERT_FALSE(holds(frontRect, onButton));
    ASSERT_TRUE(holds(frontRect, onCoveredButton));

    const struct {
        const char* where;
        Point at;
        Window expected;
    } cases[] = {
        {"on the child", onButton, button},
        {"on the child under another window", onCoveredButton, front},
        {"on the parent beside the child", {origin.x + 30, origin.y + 150}, back},
    };
    for (const auto& c : cases) {
        XWarpPointer(x_->get(), 0, x_->root(), 0, 0, 0, 0, c.at.x, c.at.y);
        XSync(x_->get(), False);
        EXPECT_TRUE(eventually([&] { return desktop_->windowUnderPointer() == c.expected; }))
            << c.where << ": " << desktop_->windowUnderPointer();
    }
    XWarpPointer(x_->get(), 0, x_->root(), 0, 0, 0, 0, 1, 1);
    XSync(x_->get(), False);
    EXPECT_NE(desktop_->windowUnderPointer(), back);
}

TEST_F(Windows, WalksDescendantsAndParentsUpToTheClient) {
    const Window top = x_->open({.title = "Brisquel tree", .size = {200, 200}});
    const Window first = x_->openChild(top, {0, 0}, {100, 100}, 0x101010, "alpha");
    const Window grandchild = x_->openChild(first, {5, 5}, {20, 20}, 0x202020, "Beta Gamma");
    const Window second = x_->openChild(top, {50, 50}, {100, 100}, 0x303030);

    const auto children = desktop_->descendants(top);
    ASSERT_EQ(children.size(), 3u);
    // Each window before its children, the topmost (last made) sibling first.
    EXPECT_EQ(children[0].handle, second);
    EXPECT_EQ(children[0].title, "");
    EXPECT_EQ(children[1].handle, first);
    EXPECT_EQ(children[1].title, "alpha");
    EXPECT_EQ(children[2].handle, grandchild);
    EXPECT_EQ(children[2].title, "Beta Gamma");

    EXPECT_EQ(desktop_->parentOf(grandchild), first);
    EXPECT_EQ(desktop_->parentOf(first), top);
    // The client sits inside the window manager's frame, yet it is a top-level window.
    EXPECT_EQ(desktop_->parentOf(top), kNoWindow);
    EXPECT_EQ(desktop_->parentOf(desktop_->desktopWindow()), kNoWindow);
}

TEST_F(Windows, SwitchesTheForegroundWindowEvenFromMinimised) {
    const Window a = x_->open({.title = "Brisquel A", .position = {50, 50}});
    const Window b = x_->open({.title = "Brisquel B", .position = {400, 50}});

    // The first window comes twice, so that one which has already lost the foreground must win it
    // back.
    for (const Window w : {a, b, a}) {
        ASSERT_TRUE(desktop_->setForegroundWindow(w));
        EXPECT_TRUE(eventually([&] { return desktop_->foregroundWindow() == w; })) << w;
    }
    XIconifyWindow(x_->get(), b, DefaultScreen(x_->get()));
    XSync(x_->get(), False);
    // Wait for the minimised state first, or the last check could pass on a window that had not
    // yet been minimised.
    ASSERT_TRUE(eventually([&] { return desktop_->windowInfo(b)->minimised; }));
    ASSERT_TRUE(desktop_->setForegroundWindow(b));
    EXPECT_TRUE(eventually([&] {
        const auto info = desktop_->windowInfo(b);
        return desktop_->foregroundWindow() == b && info->visible && !info->minimised;
    }));
}

TEST_F(Windows, AWindowGoneSinceTheListIsNotFoundAndNothingBreaks) {
    const Window w = x_->open({.title = "Brisquel short-lived", .position = {80, 80}});
    ASSERT_GE(indexOf(desktop_->topLevelWindows(), w), 0);
    const Rect rect = desktop_->windowInfo(w)->rect;
    x_->destroy(w);

    // Each query names a window the server no longer knows. Xlib's default error handler would end
    // the process on such an error, so getting past these lines is part of the check.
    EXPECT_FALSE(desktop_->windowInfo(w).has_value());
    EXPECT_FALSE(desktop_->isWindow(w));
    EXPECT_FALSE(desktop_->setForegroundWindow(w));
    EXPECT_EQ(desktop_->parentOf(w), kNoWindow);
    EXPECT_TRUE(desktop_->descendants(w).empty());
    EXPECT_NE(desktop_->windowAt({rect.left + 5, rect.top + 5}), w);
    // captureScreen() takes an inclusive rectangle, hence right - 1 and bottom - 1: for a frame
    // with left 80 and right 280 it gets 80 to 279 and returns 200 columns.
    const Bitmap shot =
        desktop_->captureScreen({rect.left, rect.top, rect.right - 1, rect.bottom - 1});
    EXPECT_EQ(shot.size(), (Size{rect.right - rect.left, rect.bottom - rect.top}));
    // Ids that never named a window.
    for (const WindowHandle bogus : {WindowHandle{0x1FFFFFFF}, WindowHandle{1} << 40}) {
        // The first id fits X's 32 bits; 1 << 40 does not and would turn into 0 if cut to that
        // width, so it must be refused too.
        EXPECT_FALSE(desktop_->isWindow(bogus));
        EXPECT_FALSE(desktop_->windowInfo(bogus).has_value());
    }
    EXPECT_TRUE(desktop_->isWindow(desktop_->desktopWindow()));
}

}  // namespace
}  // namespace brisquel::platform::testing
