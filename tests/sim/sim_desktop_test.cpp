/*
 * Drives a simulated desktop through its public calls and checks what comes back: window order,
 * captured pixels, mouse and key events, and the logs of injected input. Each test builds its own
 * SimDesktop, adds windows described by SimWindow, and reads results through queries or through
 * callbacks that append to local vectors. Steps inside a test depend on each other, since
 * stacking, foreground and pointer position carry over. Window rectangles exclude their right and
 * bottom edges, while capture rectangles include them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/sim/sim_desktop.h"

using namespace brisquel::platform;

namespace {

constexpr ColorRef kRed = rgb(255, 0, 0);
constexpr ColorRef kGreen = rgb(0, 255, 0);
constexpr ColorRef kBackground = rgb(10, 20, 30);

// The colour is captured by value because the draw callback runs after this call has returned.
SimWindow plain(const char* title, Rect rect, ColorRef colour = kRed) {
    SimWindow w;
    w.title = title;
    w.className = "Plain";
    w.rect = rect;
    w.draw = [colour](Bitmap& canvas) { canvas.fill(colour); };
    return w;
}

}  // namespace

TEST(SimDesktop, StackingBandsAndForeground) {
    SimDesktop desk;
    SimWindow top = plain("top", {0, 0, 100, 100});
    top.topmost = true;
    const WindowHandle t = desk.addWindow(top);
    const WindowHandle a = desk.addWindow(plain("a", {0, 0, 500, 500}));
    const WindowHandle b = desk.addWindow(plain("b", {0, 0, 500, 500}));
    // A new window goes to the front of its own band, so b lands before a but behind the topmost
    // t. The foreground is tracked apart from the order: b holds it although t is listed first.
    EXPECT_EQ(desk.topLevelWindows(), (std::vector<WindowHandle>{t, b, a}));
    EXPECT_EQ(desk.foregroundWindow(), b);

    desk.raiseWindow(a);
    EXPECT_EQ(desk.topLevelWindows(), (std::vector<WindowHandle>{t, a, b}));
    desk.lowerWindow(t);  // the back of the topmost band is still in front of the rest
    EXPECT_EQ(desk.topLevelWindows(), (std::vector<WindowHandle>{t, a, b}));
    desk.lowerWindow(a);
    EXPECT_EQ(desk.topLevelWindows(), (std::vector<WindowHandle>{t, b, a}));

    // Minimising the foreground window hands the foreground on; it keeps its place in the list.
    desk.minimiseWindow(b);
    EXPECT_EQ(desk.foregroundWindow(), t);
    EXPECT_TRUE(desk.windowInfo(b)->minimised);
    EXPECT_TRUE(desk.setForegroundWindow(b));
    EXPECT_FALSE(desk.windowInfo(b)->minimised);
    EXPECT_EQ(desk.topLevelWindows(), (std::vector<WindowHandle>{t, b, a}));
    EXPECT_EQ(desk.foregroundWindow(), b);

    desk.window(a)->visible = false;
    EXPECT_FALSE(desk.setForegroundWindow(a));
    desk.closeWindow(b);
    EXPECT_FALSE(desk.isWindow(b));
    EXPECT_EQ(desk.foregroundWindow(), t);
    EXPECT_FALSE(desk.setForegroundWindow(b));
}

TEST(SimDesktop, ChildrenAreListedDepthFirstAndCloseWithTheirParent) {
    SimDesktop desk;
    const WindowHandle browser = desk.addWindow(plain("Browser", {0, 0, 800, 600}));
    // One SimWindow serves as a template for all the children: the desktop keeps its own copy, so
    // editing the fields between calls leaves earlier windows alone, as the title check on list[1]
    // shows.
    SimWindow child;
    child.parent = browser;
    child.title = "Tab";
    const WindowHandle tab = desk.addWindow(child);
    child.parent = tab;
    child.title = "Microsoft Edge - Page";
    const WindowHandle inner = desk.addWindow(child);
    child.parent = browser;
    child.title = "";
    const WindowHandle bar = desk.addWindow(child);

    // A subtree is finished before the next sibling: tab, its child inner, then bar. browser
    // itself is left out, and the untitled bar still counts.
    const auto list = desk.descendants(browser);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].handle, tab);
    EXPECT_EQ(list[1].handle, inner);
    EXPECT_EQ(list[1].title, "Microsoft Edge - Page");
    EXPECT_EQ(list[2].handle, bar);
    EXPECT_EQ(desk.parentOf(inner), tab);
    EXPECT_EQ(desk.parentOf(browser), kNoWindow);
    EXPECT_EQ(desk.topLevelWindows(), (std::vector<WindowHandle>{browser}));
    // No window has this handle, so the add fails instead of making a top-level window.
    child.parent = 0x9999;
    EXPECT_EQ(desk.addWindow(child), kNoWindow);

    desk.closeWindow(browser);
    EXPECT_FALSE(desk.isWindow(inner));
    EXPECT_TRUE(desk.isWindow(desk.desktopWindow()));
}

TEST(SimDesktop, CaptureComposesShownWindowsBackToFront) {
    SimDesktop desk({40, 30});
    desk.setBackground(kBackground);
    const WindowHandle back = desk.addWindow(plain("back", {5, 5, 25, 20}, kRed));
    Bitmap picture(4, 4);
    picture.fill(kGreen);
    picture.setColor(0, 0, rgb(1, 2, 3));
    SimWindow front = plain("front", {20, 10, 24, 14});
    front.draw = SimWindow::picture(picture);
    const WindowHandle f = desk.addWindow(front);
    // A window reaching past the screen's right edge: only its visible part shows.
    const WindowHandle edge = desk.addWindow(plain("edge", {36, 0, 50, 3}, kGreen));
    // This one would cover the whole 40 x 30 screen, so the background probes below would read 9,
    // 9, 9 if minimised windows were drawn.
    SimWindow gone = plain("minimised", {0, 0, 40, 30}, rgb(9, 9, 9));
    gone.minimised = true;
    desk.addWindow(gone);

    const Bitmap shot = desk.captureScreen({-2, -1, 41, 30});
    // Both corners are included: 41 - (-2) + 1 = 44 columns and 30 - (-1) + 1 = 32 rows, of which
    // the screen fills 40 x 30.
    ASSERT_EQ(shot.size(), (Size{44, 32}));
    struct Probe {
        int x, y;  // screen pixel
        ColorRef expected;
    };
    const Probe probes[] = {
        {-2, -1, 0},  // off the screen: black
        {40, 5, 0},
        {0, 30, 0},
        {40, 1, 0},           // past the edge the "edge" window reaches over
        {0, 0, kBackground},  // uncovered
        {4, 5, kBackground},
        {5, 5, kRed},  // the back window's corners
        {24, 19, kRed},
        {25, 5, kBackground},    // its right edge is one past its last pixel
        {20, 10, rgb(1, 2, 3)},  // the front window covers the back one
        {23, 13, kGreen},
        {39, 2, kGreen},  // the visible part of the "edge" window
        {39, 3, kBackground},
    };
    for (const Probe& p : probes) {
        // The shot starts at screen (-2, -1), so screen pixel (5, 5) is found at (7, 6) in it.
        EXPECT_EQ(shot.colorAt(p.x + 2, p.y + 1), p.expected) << p.x << "," << p.y;
    }

    desk.raiseWindow(back);
    EXPECT_EQ(desk.captureScreen({20, 10, 20, 10}).colorAt(0, 0), kRed);
    desk.closeWindow(back);
    desk.moveWindow(f, {0, 0, 4, 4});
    EXPECT_EQ(desk.captureScreen({0, 0, 0, 0}).colorAt(0, 0), rgb(1, 2, 3));
    EXPECT_EQ(desk.captureScreen({20, 10, 20, 10}).colorAt(0, 0), kBackground);
    // A right edge one less than the left gives 4 - 5 + 1 = 0 columns, and the result is a null
    // bitmap.
    EXPECT_TRUE(desk.captureScreen({5, 5, 4, 5}).isNull());
    EXPECT_TRUE(desk.isWindow(edge));
}

// Captures into a kept picture reuse the window surfaces and the picture: nothing drawn by an
// earlier capture may show through a later one.
TEST(SimDesktop, CaptureIntoAKeptPictureShowsOnlyWhatIsDrawnNow) {
    SimDesktop desk({40, 30});
    desk.setBackground(kBackground);
    int captures = 0;
    SimWindow win = plain("once", {0, 0, 10, 10});
    win.draw = [&captures](Bitmap& canvas) {
        if (captures++ == 0) canvas.fill(kRed);  // later captures draw nothing
    };
    desk.addWindow(win);

    Bitmap kept;
    desk.captureScreenInto({0, 0, 39, 29}, kept);
    EXPECT_EQ(kept.colorAt(3, 3), kRed);
    // Pixel (3, 3) lies in the window, which paints nothing this time, and (15, 15) lies outside
    // its 10 x 10 area.
    desk.captureScreenInto({0, 0, 19, 19}, kept);
    ASSERT_EQ(kept.size(), (Size{20, 20}));
    EXPECT_EQ(kept.colorAt(3, 3), 0u);  // the window's surface is black again
    EXPECT_EQ(kept.colorAt(15, 15), kBackground);
    desk.captureScreenInto({5, 5, 4, 5}, kept);
    EXPECT_TRUE(kept.isNull());
}

TEST(SimDesktop, AbsoluteNumbersMapBackToTheIntendedPixel) {
    // The program scales pixel p to trunc(65535.0 / (extent - 1) * p); every pixel of a
    // 1920 x 1080 screen must come back exactly.
    SimDesktop desk;
    for (int x = 0; x < 1920; ++x) {
        const int y = x % 1080;
        // Truncation makes the number fall short: pixel 1 becomes 34, and 34 * 1919 / 65535 is
        // about 0.996, so a mapping back that merely truncated would land on pixel 0.
        const auto dx = static_cast<std::int32_t>(65535.0 / 1919 * x);
        const auto dy = static_cast<std::int32_t>(65535.0 / 1079 * y);
        desk.sendMouseInput(dx, dy, kMouseMove | kMouseAbsolute);
        ASSERT_EQ(desk.cursorPos(), (Point{x, y}));
    }
    desk.sendMouseInput(-5, 70000, kMouseMove | kMouseAbsolute);
    EXPECT_EQ(desk.cursorPos(), (Point{0, 1079}));
    desk.sendMouseInput(-3, 4, kMouseMove);
    EXPECT_EQ(desk.cursorPos(), (Point{0, 1079}));
    // Relative moves start from the clamped position: had the earlier -3 been remembered, x would
    // be 7 here instead of 10.
    desk.sendMouseInput(10, -4, kMouseMove);
    EXPECT_EQ(desk.cursorPos(), (Point{10, 1075}));
}

TEST(SimDesktop, ClicksReachTheWindowUnderThePointerAndAreLogged) {
    SimDesktop desk({1920, 1080});
    std::vector<std::pair<char, SimMouseEvent>> heard;
    // who is copied into the returned callback because the parameter ends with this call, while
    // heard is shared by reference so that both windows write one ordered list.
    auto listen = [&heard](char who) {
        return [&heard, who](const SimMouseEvent& e) { heard.push_back({who, e}); };
    };
    SimWindow back = plain("back", {100, 100, 900, 800});
    back.onMouse = listen('b');
    desk.addWindow(back);
    SimWindow front = plain("front", {500, 500, 700, 700});
    front.onMouse = listen('f');
    desk.addWindow(front);

    const auto toNorm = [](int p, int extent) {
        return static_cast<std::int32_t>(65535.0 / (extent - 1) * p);
    };
    // Callbacks get window coordinates: screen (150, 160) less the back window's corner (100, 100)
    // gives (50, 60).
    desk.sendMouseInput(toNorm(150, 1920), toNorm(160, 1080), kMouseMove | kMouseAbsolute);
    desk.sendMouseInput(0, 0, kMouseLeftDown);
    EXPECT_TRUE(desk.isButtonDown(PhysicalButton::Left));
    desk.sendMouseInput(0, 0, kMouseLeftUp);
    desk.setButtonsSwapped(true);
    // Column 699 is the last one inside the front window, whose right edge is 700. The move is
    // delivered before the press of the same call, so the press lands at the new place.
    desk.sendMouseInput(toNorm(699, 1920), toNorm(500, 1080),
                        kMouseMove | kMouseAbsolute | kMouseRightDown);
    desk.sendMouseInput(0, 0, kMouseRightUp | kMouseMiddleDown | kMouseMiddleUp);

    using K = SimMouseEvent::Kind;
    const std::vector<std::tuple<char, K, int, Point>> expected = {
        {'b', K::Move, 0, {50, 60}}, {'b', K::Down, 0, {50, 60}}, {'b', K::Up, 0, {50, 60}},
        {'f', K::Move, 0, {199, 0}}, {'f', K::Down, 0, {199, 0}},  // swapped: right is primary
        {'f', K::Up, 0, {199, 0}},   {'f', K::Down, 2, {199, 0}}, {'f', K::Up, 2, {199, 0}},
    };
    ASSERT_EQ(heard.size(), expected.size());
    for (std::size_t i = 0; i < heard.size(); ++i) {
        const auto& [who, kind, button, at] = expected[i];
        EXPECT_EQ(heard[i].first, who) << i;
        EXPECT_EQ(heard[i].second.kind, kind) << i;
        EXPECT_EQ(heard[i].second.button, button) << i;
        EXPECT_EQ(heard[i].second.at, at) << i;
    }

    const auto records = desk.mouseRecords();
    // The log has one record per sendMouseInput call, not per event: five calls led to the eight
    // events above.
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[0].flags, kMouseMove | kMouseAbsolute);
    EXPECT_EQ(records[0].dx, toNorm(150, 1920));
    EXPECT_EQ(records[0].at, (Point{150, 160}));
    EXPECT_EQ(records[3].at, (Point{699, 500}));
    EXPECT_FALSE(desk.isButtonDown(PhysicalButton::Right));

    // The user's own hand is heard by the window but is not the program's input.
    desk.movePointer({120, 130});
    // The swap is still on, so the physical left button arrives as button 1, while isButtonDown
    // goes on answering for the physical button.
    desk.holdButton(PhysicalButton::Left, true);
    EXPECT_TRUE(desk.isButtonDown(PhysicalButton::Left));
    EXPECT_EQ(heard.back().second.button, 1);
    EXPECT_EQ(heard.back().second.at, (Point{20, 30}));
    EXPECT_EQ(desk.mouseRecords().size(), 5u);
}

TEST(SimDesktop, ControlKeyLatchesAndKeysGoToTheForegroundWindow) {
    SimDesktop desk;
    std::vector<std::pair<Key, bool>> keys;
    SimWindow w = plain("w", {0, 0, 500, 500});
    w.onKey = [&keys](Key k, bool down) { keys.push_back({k, down}); };
    desk.addWindow(w);

    EXPECT_FALSE(desk.controlPressedSinceLastQuery());
    desk.sendKey(Key::Control, true);
    desk.sendKey(Key::Zero, true);
    desk.sendKey(Key::Zero, false);
    desk.sendKey(Key::Control, false);
    EXPECT_FALSE(desk.isControlDown());
    // The press is remembered after the key is up again, and asking clears it, so the second query
    // is false.
    EXPECT_TRUE(desk.controlPressedSinceLastQuery());
    EXPECT_FALSE(desk.controlPressedSinceLastQuery());
    // A key held by the user sets the latch as well. The window hears it as the fifth key event,
    // but keyRecords keeps only the four sendKey calls.
    desk.holdControl(true);
    EXPECT_TRUE(desk.isControlDown());
    EXPECT_TRUE(desk.controlPressedSinceLastQuery());

    EXPECT_EQ(keys.size(), 5u);
    ASSERT_EQ(desk.keyRecords().size(), 4u);
    EXPECT_EQ(desk.keyRecords()[1].key, Key::Zero);
    EXPECT_TRUE(desk.keyRecords()[1].down);
}

TEST(SimDesktop, WindowUnderPointerGoesDownToTheFrontChildHoldingIt) {
    SimDesktop desk;
    const WindowHandle back = desk.addWindow(plain("back", {100, 100, 300, 300}));
    // Child rectangles are in screen coordinates, not relative to the parent: the label at 125 to
    // 135 is inside the button at 120 to 160.
    SimWindow button = plain("button", {120, 120, 160, 140});
    button.parent = back;
    // A window made elsewhere joins by its own handle; taken and reserved handles are refused.
    ASSERT_TRUE(desk.adoptWindow(0x42, button));
    EXPECT_FALSE(desk.adoptWindow(0x42, button));
    EXPECT_FALSE(desk.adoptWindow(SimDesktop::kDesktopHandle, button));
    EXPECT_FALSE(desk.adoptWindow(kNoWindow, button));
    SimWindow orphan = button;
    orphan.parent = 0x9999;
    EXPECT_FALSE(desk.adoptWindow(0x43, orphan));
    SimWindow label = plain("label", {125, 125, 135, 135});
    label.parent = 0x42;
    const WindowHandle inner = desk.addWindow(label);

    // The points move outward: (150, 130) is outside the label but in the button, and (200, 200)
    // is only in the back window.
    const struct {
        Point at;
        WindowHandle expected;
    } cases[] = {
        {{130, 130}, inner}, {{150, 130}, 0x42}, {{200, 200}, back}, {{500, 500}, kNoWindow}};
    for (const auto& c : cases) {
        desk.movePointer(c.at);
        EXPECT_EQ(desk.windowUnderPointer(), c.expected) << c.at.x << "," << c.at.y;
    }
    // A window in front covers the button, though the button's rectangle holds the pointer.
    desk.movePointer({150, 130});
    const WindowHandle cover = desk.addWindow(plain("cover", {140, 110, 200, 150}));
    EXPECT_EQ(desk.windowUnderPointer(), cover);
    desk.closeWindow(cover);
    desk.window(0x42)->visible = false;
    EXPECT_EQ(desk.windowUnderPointer(), back);
}

TEST(SimDesktop, WindowAtSkipsHiddenWindowsAndHonoursEdges) {
    SimDesktop desk;
    const WindowHandle a = desk.addWindow(plain("a", {100, 100, 300, 300}));
    const WindowHandle b = desk.addWindow(plain("b", {200, 200, 400, 400}));
    // Both windows hold (250, 250) and the later one is in front. (199, 199) is one pixel short of
    // b's corner, and x = 400 is b's excluded right edge, so neither of those hits b.
    EXPECT_EQ(desk.windowAt({250, 250}), b);
    EXPECT_EQ(desk.windowAt({199, 199}), a);
    EXPECT_EQ(desk.windowAt({400, 300}), kNoWindow);
    desk.minimiseWindow(b);
    EXPECT_EQ(desk.windowAt({250, 250}), a);
    desk.window(a)->visible = false;
    EXPECT_EQ(desk.windowAt({250, 250}), kNoWindow);
}
