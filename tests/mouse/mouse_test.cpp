/*
 * Drives screen::Mouse against a simulated desktop and clock, then checks the input the desktop
 * recorded: where each event landed, its flags and its tick. The fixture places one window at
 * (100, 50), so window coordinates are screen coordinates minus that offset, and parks the pointer
 * at (5, 6), the spot a restoring click has to return to. Where a loop clicks repeatedly, the log
 * is cleared before each click so that record indexes start at zero. Delays can be compared as
 * exact ticks because desktop and mouse share the simulated clock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <vector>

#include "platform/host.h"
#include "platform/sim/sim_clock.h"
#include "platform/sim/sim_desktop.h"
#include "screen/mouse.h"

using namespace brisquel;
using namespace brisquel::platform;

namespace {

class Mouse : public ::testing::Test {
  protected:
    void SetUp() override {
        // The desktop stamps its input records from this clock. The mouse must wait on the same
        // one, or the tick comparisons in the delay test would mean nothing.
        desk.setClock(clock);
        // A fixed seed makes the random click points repeat from run to run, so the test that
        // expects both edges to be hit cannot fail by chance.
        mouse.seed(7);
        SimWindow w;
        w.title = "Game";
        w.rect = {100, 50, 900, 650};  // 800 x 600
        game = desk.addWindow(w);
        // Placing the pointer this way leaves no entry in the input log; the tests that expect an
        // empty log depend on that.
        desk.movePointer({5, 6});
    }

    SimDesktop desk;
    SimClock clock;
    // Declared after desk and clock because the host refers to both rather than owning them. The
    // one SimClock serves as clock and as message pump.
    screen::Mouse mouse{Host{desk, clock, clock}};
    WindowHandle game = kNoWindow;
};

// The simulated desktop, except that the window closes right after the program has checked
// that it exists: the moment between the check and the reading of its rectangle.
class ClosingAfterCheck final : public Desktop {
  public:
    explicit ClosingAfterCheck(SimDesktop& inner) : inner_(inner) {}

    WindowHandle desktopWindow() override { return inner_.desktopWindow(); }
    std::vector<WindowHandle> topLevelWindows() override { return inner_.topLevelWindows(); }
    std::optional<WindowInfo> windowInfo(WindowHandle w) override { return inner_.windowInfo(w); }
    // The answer is taken before the close, so the first call says true for a window that is
    // already gone when the caller acts on it. A second call says false.
    bool isWindow(WindowHandle w) override {
        const bool alive = inner_.isWindow(w);
        inner_.closeWindow(w);
        return alive;
    }
    WindowHandle windowAt(Point p) override { return inner_.windowAt(p); }
    WindowHandle windowUnderPointer() override { return inner_.windowUnderPointer(); }
    WindowHandle parentOf(WindowHandle w) override { return inner_.parentOf(w); }
    std::vector<ChildWindow> descendants(WindowHandle w) override { return inner_.descendants(w); }
    WindowHandle foregroundWindow() override { return inner_.foregroundWindow(); }
    bool setForegroundWindow(WindowHandle w) override { return inner_.setForegroundWindow(w); }
    Bitmap captureScreen(const Rect& r) override { return inner_.captureScreen(r); }
    void sendMouseInput(std::int32_t dx, std::int32_t dy, std::uint32_t flags) override {
        inner_.sendMouseInput(dx, dy, flags);
    }
    void sendKey(Key key, bool down) override { inner_.sendKey(key, down); }
    Point cursorPos() override { return inner_.cursorPos(); }
    bool isButtonDown(PhysicalButton b) override { return inner_.isButtonDown(b); }
    bool buttonsSwapped() override { return inner_.buttonsSwapped(); }
    bool isControlDown() override { return inner_.isControlDown(); }
    bool controlPressedSinceLastQuery() override { return inner_.controlPressedSinceLastQuery(); }
    Size screenSize() override { return inner_.screenSize(); }
    double displayScale(WindowHandle w) override { return inner_.displayScale(w); }

  private:
    // Not owned. Input is forwarded here too, so a stray click would show up in the fixture's log.
    SimDesktop& inner_;
};

}  // namespace

TEST_F(Mouse, RandomPointStaysInsideTheRectangleAndReachesItsEdges) {
    int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN;
    for (int i = 0; i < 500; ++i) {
        desk.clearInputLog();
        // The far edges are exclusive: x is drawn from 197..202 and y from 297..302, six values
        // each. The false leaves the pointer where it clicked, which is why three records (move,
        // press, release) are expected and no move back.
        ASSERT_TRUE(mouse.clickRect(game, {197, 297, 203, 303}, 0, false, 0, 0));
        const auto records = desk.mouseRecords();
        ASSERT_EQ(records.size(), 3u);
        const Point at{records[1].at.x - 100, records[1].at.y - 50};
        minX = std::min(minX, at.x);
        maxX = std::max(maxX, at.x);
        minY = std::min(minY, at.y);
        maxY = std::max(maxY, at.y);
        EXPECT_EQ(records[2].at, records[1].at);
    }
    EXPECT_EQ(minX, 197);
    EXPECT_EQ(maxX, 202);
    EXPECT_EQ(minY, 297);
    EXPECT_EQ(maxY, 302);
}

TEST_F(Mouse, RectanglesTooSmallToPickFromClickTheirCorner) {
    // Each axis is handled alone. {10, 20, 10, 22} has no width, so x is 10, but y is still drawn
    // from 20 and 21. The inverted {30, 40, 10, 20} gives exactly (30, 40), its left and top, not
    // the smaller corner.
    const struct {
        Rect rect;
        Rect landsIn;  // inclusive, window coordinates
    } cases[] = {
        {{10, 20, 10, 20}, {10, 20, 10, 20}},
        {{10, 20, 11, 20}, {10, 20, 10, 20}},
        {{10, 20, 10, 22}, {10, 20, 10, 21}},  // only the empty side falls back
        {{30, 40, 10, 20}, {30, 40, 30, 40}},  // inverted
    };
    for (const auto& c : cases) {
        desk.clearInputLog();
        ASSERT_TRUE(mouse.clickRect(game, c.rect, 0, false, 0, 0));
        const Point at = desk.mouseRecords().at(0).at;
        EXPECT_GE(at.x - 100, c.landsIn.left);
        EXPECT_LE(at.x - 100, c.landsIn.right);
        EXPECT_GE(at.y - 50, c.landsIn.top);
        EXPECT_LE(at.y - 50, c.landsIn.bottom);
    }
}

TEST_F(Mouse, ButtonsFollowTheSwapSettingExceptTheMiddleOne) {
    // The button number is logical: 0 primary, 1 secondary, 2 middle. The flags are physical, so
    // with swapping on a primary click has to be sent as right down and right up.
    const struct {
        bool swapped;
        int button;
        std::uint32_t down, up;
    } cases[] = {
        {false, 0, kMouseLeftDown, kMouseLeftUp},     {false, 1, kMouseRightDown, kMouseRightUp},
        {false, 2, kMouseMiddleDown, kMouseMiddleUp}, {true, 0, kMouseRightDown, kMouseRightUp},
        {true, 1, kMouseLeftDown, kMouseLeftUp},      {true, 2, kMouseMiddleDown, kMouseMiddleUp},
    };
    for (const auto& c : cases) {
        // Changed while the same mouse object lives on, so a setting read once at construction
        // would fail the later cases.
        desk.setButtonsSwapped(c.swapped);
        desk.clearInputLog();
        ASSERT_TRUE(mouse.clickRect(game, {0, 0, 10, 10}, c.button, false, 0, 0));
        const auto records = desk.mouseRecords();
        ASSERT_EQ(records.size(), 3u);
        EXPECT_EQ(records[1].flags, c.down) << c.swapped << " " << c.button;
        EXPECT_EQ(records[2].flags, c.up) << c.swapped << " " << c.button;
    }
}

TEST_F(Mouse, PrimaryButtonIsTheRightOneWhenSwapped) {
    desk.holdButton(PhysicalButton::Left, true);
    EXPECT_TRUE(mouse.isPrimaryButtonDown());
    desk.setButtonsSwapped(true);
    // The left button is still held here; swapping alone turns the answer to false.
    EXPECT_FALSE(mouse.isPrimaryButtonDown());
    desk.holdButton(PhysicalButton::Right, true);
    EXPECT_TRUE(mouse.isPrimaryButtonDown());
}

TEST(MouseMove, AbsoluteNumbersScaleToTheScreen) {
    // The expected value is x * 65535 / (width - 1), cut toward zero. For x = 960 that is 62913600
    // / 1919 = 32784.6, so 32784; for y = -1 it is -65535 / 1079 = -60.7, so -60, where rounding
    // down would give -61. A screen one pixel wide would divide by zero and yields 0 instead, and
    // results beyond 32 bits stop at INT_MAX or INT_MIN.
    const struct {
        Size screen;
        int x, y;
        std::int32_t dx, dy;
    } cases[] = {
        {{1920, 1080}, 0, 0, 0, 0},
        {{1920, 1080}, 1919, 1079, 65535, 65535},
        {{1920, 1080}, 960, 540, 32784, 32797},
        {{1920, 1080}, -1, -1, -34, -60},
        {{1, 1}, 5, 5, 0, 0},
        {{1920, 1080}, INT_MAX, INT_MIN, INT_MAX, INT_MIN},
    };
    for (const auto& c : cases) {
        SimDesktop desk(c.screen);
        SimClock clock;
        screen::Mouse mouse(Host{desk, clock, clock});
        mouse.moveMouseTo(c.x, c.y);
        const auto records = desk.mouseRecords();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].flags, kMouseMove | kMouseAbsolute);
        EXPECT_EQ(records[0].dx, c.dx) << c.x;
        EXPECT_EQ(records[0].dy, c.dy) << c.y;
    }
}

TEST_F(Mouse, InsideWindowEndsBeforeTheFarEdge) {
    // The window is 800 x 600, so 799 and 599 are the last coordinates inside. The far edges
    // belong to the outside, as they do when a click point is drawn.
    const struct {
        int x, y;
        bool inside;
    } cases[] = {
        {0, 0, true},    {799, 599, true}, {800, 0, false},
        {0, 600, false}, {-1, 0, false},   {0, -1, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mouse.isInsideWindow(game, c.x, c.y), c.inside) << c.x << "," << c.y;
    }
    desk.closeWindow(game);
    EXPECT_FALSE(mouse.isInsideWindow(game, 0, 0));
}

TEST_F(Mouse, NothingIsPressedWhenThePointGoesToAnotherWindowOrTheUserHoldsTheButton) {
    // A notification that comes up over the card while the pointer moves there.
    SimWindow note;
    note.title = "Notification";
    note.rect = {1500, 900, 1800, 1000};
    const WindowHandle cover = desk.addWindow(note);
    // A child of the game window (a page's own surface) takes the press for its window.
    SimWindow pane;
    // Fills the game window completely, so a hit test at the click point finds this child. The
    // first case passes only if the child is traced back to its parent.
    pane.parent = game;
    pane.rect = {100, 50, 900, 650};
    desk.addWindow(pane);

    const struct {
        const char* name;
        std::function<void()> duringTheMove;
        bool pressed;
    } cases[] = {
        {"nothing in the way", [] {}, true},
        {"window raised over the point",
         [&] {
             // The click lands at screen x 300..305 and y 350..355, wherever the draw falls, and
             // this rectangle holds all of those points.
             desk.moveWindow(cover, {250, 300, 350, 400});
             desk.raiseWindow(cover);
         },
         false},
        {"button held", [&] { desk.holdButton(PhysicalButton::Left, true); }, false},
        {"game window closed", [&] { desk.closeWindow(game); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the previous case. The notification may remain on top, because its own rectangle
        // does not overlap the game window.
        desk.moveWindow(cover, note.rect);
        desk.holdButton(PhysicalButton::Left, false);
        desk.clearInputLog();
        desk.movePointer({5, 6});
        bool moved = false;
        // Runs once, after the pointer reached the point and before the press.
        clock.setSettle([&] {
            if (!moved && desk.cursorPos() != Point{5, 6}) {
                moved = true;
                c.duringTheMove();
            }
        });
        EXPECT_EQ(mouse.clickRect(game, {200, 300, 206, 306}, 0, true, 20, 5), c.pressed);
        // The hook holds references to moved and c, so it must be removed before this pass ends
        // and they go out of scope.
        clock.setSettle(nullptr);
        const auto records = desk.mouseRecords();
        const auto presses = std::count_if(records.begin(), records.end(), [](const auto& r) {
            return (r.flags & kMouseLeftDown) != 0;
        });
        EXPECT_EQ(presses, c.pressed ? 1 : 0);
        // The pointer goes back either way.
        EXPECT_EQ(desk.cursorPos(), (Point{5, 6}));
    }
}

TEST_F(Mouse, VanishedWindowGetsNoInput) {
    desk.closeWindow(game);
    EXPECT_FALSE(mouse.clickRect(game, {10, 10, 20, 20}, 0, true, 20, 0));
    // The whole log is checked, so even a move to the point and back would count as a failure.
    EXPECT_TRUE(desk.inputLog().empty());
}

TEST_F(Mouse, WindowClosingAfterTheCheckGetsNoInputAnywhere) {
    // Window coordinates taken for screen coordinates would click the desktop near (15, 15).
    ClosingAfterCheck closing(desk);
    screen::Mouse closingMouse(Host{closing, clock, clock});
    closingMouse.seed(7);
    EXPECT_FALSE(closingMouse.clickRect(game, {10, 10, 20, 20}, 0, true, 20, 0));
    // Shows that the race really took place: the window was open when the click began and the
    // existence check closed it.
    EXPECT_FALSE(desk.isWindow(game));
    EXPECT_TRUE(desk.inputLog().empty());
    // No rectangle means no conversion; returning (10, 10) unshifted would pass for a valid screen
    // point.
    EXPECT_EQ(closingMouse.windowToScreen(game, {10, 10}), std::nullopt);
}

TEST_F(Mouse, ClickPutsThePointerBackAfterTheRestoreDelay) {
    clock.sleep(1000);
    // The last two arguments are the restore delay, 20, and the move delay, 5. With both presses
    // held for 8 ms the ticks would run 1000 move, 1005 press, 1013 release, 1023 press, 1031
    // release, 1051 move back.
    ASSERT_TRUE(mouse.clickInRect(game, {200, 300, 206, 306}, 0, true, true, 20, 5));
    const auto r = desk.mouseRecords();
    ASSERT_EQ(r.size(), 6u);
    const std::uint32_t expectedFlags[] = {
        kMouseMove | kMouseAbsolute, kMouseLeftDown, kMouseLeftUp, kMouseLeftDown, kMouseLeftUp,
        kMouseMove | kMouseAbsolute};
    for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].flags, expectedFlags[i]) << i;
    EXPECT_EQ(r[0].tick, 1000u);
    EXPECT_EQ(r[1].tick, 1005u);  // after the move delay
    // Records 1 and 3 are the presses, each followed by its release. The hold time may vary from 8
    // to 15 ms, so it is checked as a range, while the gaps between are exact.
    for (int press : {1, 3}) {
        EXPECT_GE(r[press + 1].tick - r[press].tick, 8u);
        EXPECT_LE(r[press + 1].tick - r[press].tick, 15u);
    }
    EXPECT_EQ(r[3].tick - r[2].tick, 10u);
    EXPECT_EQ(r[5].tick - r[4].tick, 20u);
    EXPECT_EQ(r[5].at, (Point{5, 6}));
    EXPECT_EQ(desk.cursorPos(), (Point{5, 6}));
    EXPECT_GE(r[0].at.x, 300);
    EXPECT_LE(r[0].at.x, 305);
}

TEST_F(Mouse, WaitPumpingFiresDueTimersOneMillisecondAtATime) {
    std::vector<std::uint64_t> fired;
    clock.setTimer(1, 20, [&] { fired.push_back(clock.elapsed()); });
    mouse.waitPumping(100);
    EXPECT_EQ(clock.elapsed(), 100u);
    // Coarser steps would record late times, such as 30 for a step of 15. The firing due at 100 is
    // absent because the wait ends as the clock gets there.
    EXPECT_EQ(fired, (std::vector<std::uint64_t>{20, 40, 60, 80}));
    mouse.waitPumping(0);
    EXPECT_EQ(clock.elapsed(), 100u);
}

TEST(MouseDistance, StraightLineWithoutOverflow) {
    EXPECT_FLOAT_EQ(screen::pointDistance(0, 0, 3, 4), 5.0f);
    EXPECT_FLOAT_EQ(screen::pointDistance(3, 4, 0, 0), 5.0f);
    // The difference is 4294967295, too large for int, so the subtraction needs a wider type
    // before the result becomes a float.
    EXPECT_FLOAT_EQ(screen::pointDistance(INT_MIN, 0, INT_MAX, 0), 4294967295.0f);
}
