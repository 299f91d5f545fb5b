/*
 * Sends mouse and key input through the desktop and checks what the X server and a target window
 * make of it. Input goes out through desktop_, while x_, a second connection, owns the window and
 * receives its events. The effects of mouse input are therefore polled for with a time limit.
 * Tests that wait for events first drain the queue, so that older events cannot pass for new ones.
 */
#include "test_display.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <array>
#include <cstdint>

namespace brisquel::platform::testing {
namespace {

// The normalised coordinate of a pixel, the way the click code computes it.
std::int32_t normalise(int pixel, int extent) {
    // The fraction is cut off, so the way back has to round. On a screen 1280 wide, pixel 100
    // becomes 65535 / 1279 * 100 = 5123.9, cut to 5123, which maps back to 99.98.
    return static_cast<std::int32_t>(65535.0 / (extent - 1) * pixel);
}

class Input : public X11Test {
  protected:
    void SetUp() override {
        X11Test::SetUp();
        // A fatal failure in the base SetUp does not stop this one, and the lines below need both
        // connections.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        screen_ = desktop_->screenSize();
        // The tests work out their points from this size, so both connections must agree on it.
        ASSERT_EQ(screen_, x_->screenSize());
    }

    void moveTo(Point p) {
        desktop_->sendMouseInput(normalise(p.x, screen_.width), normalise(p.y, screen_.height),
                                 kMouseMove | kMouseAbsolute);
    }

    // Opens a window that records clicks and key presses and waits until it is in the foreground,
    // since keys go to the focused window. Selecting ExposureMask makes open() wait for the first
    // Expose too. The checks are EXPECT because ASSERT cannot be used in a function that returns a
    // value.
    Window openTarget() {
        const Window w = x_->open(
            {.title = "Brisquel target",
             .position = {300, 250},
             .size = {120, 90},
             .colour = 0x405060,
             .eventMask = ExposureMask | ButtonPressMask | ButtonReleaseMask | KeyPressMask});
        EXPECT_TRUE(desktop_->setForegroundWindow(w));
        EXPECT_TRUE(eventually([&] { return desktop_->foregroundWindow() == w; }));
        return w;
    }

    Size screen_;
};

TEST_F(Input, MapsNormalisedCoordinatesBackToTheSamePixel) {
    const int w = screen_.width;
    const int h = screen_.height;
    // The corners and the pixels next to them, where a mapping that is off by one shows first.
    const Point pixels[] = {{0, 0}, {1, 1}, {w / 2, h / 3}, {w - 2, h - 2}, {w - 1, h - 1}};
    for (const Point& p : pixels) {
        moveTo(p);
        EXPECT_TRUE(eventually([&] { return desktop_->cursorPos() == p; })) << p.x << "," << p.y;
    }
    // Values outside 0..65535 stop at the screen's edge.
    desktop_->sendMouseInput(-500, 70000, kMouseMove | kMouseAbsolute);
    // -500 stops at 0 and 70000 at the last row.
    EXPECT_TRUE(eventually([&] { return desktop_->cursorPos() == Point{0, h - 1}; }));
}

TEST_F(Input, ClicksLandAtTheWindowPointAndThePointerGoesBack) {
    const Window w = openTarget();
    const Point origin = x_->clientOrigin(w);
    moveTo({20, 30});
    // The pointer must have arrived before its place is saved, or the last check would compare
    // with some earlier place.
    ASSERT_TRUE(eventually([&] { return desktop_->cursorPos() == Point{20, 30}; }));
    const Point saved = desktop_->cursorPos();
    x_->drainEvents();

    // The points include the first and last pixel of the 120 x 90 window, (0, 0) and (119, 89). X
    // numbers the middle button 2 and the right one 3.
    const struct {
        std::uint32_t down, up;
        PhysicalButton physical;
        unsigned xButton;
        Point at;  // in the window
    } cases[] = {
        {kMouseLeftDown, kMouseLeftUp, PhysicalButton::Left, Button1, {15, 25}},
        {kMouseRightDown, kMouseRightUp, PhysicalButton::Right, Button3, {0, 0}},
        {kMouseMiddleDown, kMouseMiddleUp, PhysicalButton::Middle, Button2, {119, 89}},
    };
    for (const auto& c : cases) {
        moveTo({origin.x + c.at.x, origin.y + c.at.y});
        desktop_->sendMouseInput(0, 0, c.down);
        // The press must be seen before the release goes out, or the poll could miss it
        // altogether.
        EXPECT_TRUE(eventually([&] { return desktop_->isButtonDown(c.physical); }));
        desktop_->sendMouseInput(0, 0, c.up);
        EXPECT_TRUE(eventually([&] { return !desktop_->isButtonDown(c.physical); }));

        XEvent press;
        ASSERT_TRUE(x_->waitForEvent(w, ButtonPress, press)) << c.xButton;
        EXPECT_EQ(press.xbutton.button, c.xButton);
        // Event coordinates count from the window's own corner, so they must equal the point
        // before the origin was added.
        EXPECT_EQ(press.xbutton.x, c.at.x);
        EXPECT_EQ(press.xbutton.y, c.at.y);
        XEvent release;
        ASSERT_TRUE(x_->waitForEvent(w, ButtonRelease, release));
        EXPECT_EQ(release.xbutton.button, c.xButton);
    }

    moveTo(saved);
    EXPECT_TRUE(eventually([&] { return desktop_->cursorPos() == saved; }));
}

TEST_F(Input, SwappedButtonsAreReportedAndThePhysicalRightClicksPrimary) {
    ASSERT_FALSE(desktop_->buttonsSwapped());
    const Window w = openTarget();
    const Point origin = x_->clientOrigin(w);

    std::array<unsigned char, 32> normal{};
    const int count = XGetPointerMapping(x_->get(), normal.data(), normal.size());
    // Entries 0 and 2 are swapped below, which takes at least three buttons.
    ASSERT_GE(count, 3);
    auto swapped = normal;
    // Entry i holds the logical number of physical button i + 1. A usual map 1, 2, 3 becomes 3, 2,
    // 1, so the physical right button then sends button 1.
    std::swap(swapped[0], swapped[2]);
    ASSERT_EQ(XSetPointerMapping(x_->get(), swapped.data(), count), MappingSuccess);
    // The mapping belongs to the X server and outlasts this test, so the destructor puts it back
    // even when an ASSERT returns early. The XSync makes sure the request is carried out before
    // the test goes on to close anything.
    struct Restore {
        Display* display;
        std::array<unsigned char, 32>& map;
        int count;
        ~Restore() {
            XSetPointerMapping(display, map.data(), count);
            XSync(display, False);
        }
    } restore{x_->get(), normal, count};
    XSync(x_->get(), False);
    EXPECT_TRUE(eventually([&] { return desktop_->buttonsSwapped(); }));

    x_->drainEvents();
    moveTo({origin.x + 40, origin.y + 30});
    desktop_->sendMouseInput(0, 0, kMouseRightDown);
    // Button state is asked for by physical button and stays Right despite the swap, while the
    // window below receives the logical Button1.
    EXPECT_TRUE(eventually([&] { return desktop_->isButtonDown(PhysicalButton::Right); }));
    EXPECT_FALSE(desktop_->isButtonDown(PhysicalButton::Left));
    desktop_->sendMouseInput(0, 0, kMouseRightUp);
    XEvent press;
    ASSERT_TRUE(x_->waitForEvent(w, ButtonPress, press));
    EXPECT_EQ(press.xbutton.button, static_cast<unsigned>(Button1));
    EXPECT_TRUE(eventually([&] { return !desktop_->isButtonDown(PhysicalButton::Right); }));
}

TEST_F(Input, ControlZeroReachesTheFocusedWindow) {
    const Window w = openTarget();
    // Drops events from opening the window, so the first KeyPress found is the Control sent here
    // and the second is the zero.
    x_->drainEvents();
    desktop_->sendKey(Key::Control, true);
    desktop_->sendKey(Key::Zero, true);
    desktop_->sendKey(Key::Zero, false);
    desktop_->sendKey(Key::Control, false);

    XEvent control;
    ASSERT_TRUE(x_->waitForEvent(w, KeyPress, control));
    EXPECT_EQ(XLookupKeysym(&control.xkey, 0), static_cast<KeySym>(XK_Control_L));
    XEvent zero;
    ASSERT_TRUE(x_->waitForEvent(w, KeyPress, zero));
    EXPECT_EQ(XLookupKeysym(&zero.xkey, 0), static_cast<KeySym>(XK_0));
    // The state field holds the modifiers in force just before the key, which proves Control was
    // still down when zero was pressed.
    EXPECT_NE(zero.xkey.state & ControlMask, 0u);
}

TEST_F(Input, TellsControlHeldAndPressedSinceTheLastQuery) {
    // The answer is thrown away: asking clears any press left from before, so the test starts from
    // a known state.
    desktop_->controlPressedSinceLastQuery();
    EXPECT_FALSE(desktop_->isControlDown());
    EXPECT_FALSE(desktop_->controlPressedSinceLastQuery());

    desktop_->sendKey(Key::Control, true);
    // Not polled, unlike the mouse checks: the key state must be right as soon as sendKey returns.
    EXPECT_TRUE(desktop_->isControlDown());
    EXPECT_TRUE(desktop_->controlPressedSinceLastQuery());
    EXPECT_FALSE(desktop_->controlPressedSinceLastQuery()) << "still held, not pressed again";

    desktop_->sendKey(Key::Control, false);
    EXPECT_FALSE(desktop_->isControlDown());
    EXPECT_FALSE(desktop_->controlPressedSinceLastQuery());

    // A tap between two queries: up again by the time of the query, yet it counts once.
    desktop_->sendKey(Key::Control, true);
    desktop_->sendKey(Key::Control, false);
    EXPECT_FALSE(desktop_->isControlDown());
    EXPECT_TRUE(desktop_->controlPressedSinceLastQuery());
    EXPECT_FALSE(desktop_->controlPressedSinceLastQuery());

    // Other keys do not count.
    desktop_->sendKey(Key::Zero, true);
    desktop_->sendKey(Key::Zero, false);
    EXPECT_FALSE(desktop_->controlPressedSinceLastQuery());
}

}  // namespace
}  // namespace brisquel::platform::testing
