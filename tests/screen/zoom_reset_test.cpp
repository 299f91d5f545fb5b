/*
 * Runs GameScreen against a simulated desktop and a virtual clock, and checks the keys it sends to
 * set a browser's page zoom back. Each test makes location attempts at chosen ticks through
 * locateGameArea, then reads the pending flag from the screen and the key records from the
 * desktop. The first fixture varies the window class and checks when the keys go out and to which
 * windows. The second keeps the game window in front, varies the display scale and checks how many
 * zoom-out steps follow the reset. Screen, desktop and test share one clock, so no real time
 * passes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/host.h"
#include "platform/sim/sim_desktop.h"
#include "screen/game_screen.h"

namespace brisquel::screen {
namespace {

using platform::Key;
using platform::SimDesktop;
using platform::SimKeyRecord;
using platform::SimWindow;
using platform::VirtualClock;

// One window and whether it counts as a browser. The class alone decides most rows; the
// ApplicationFrameWindow rows share a class and differ in the child's title.
struct ZoomCase {
    const char* className;
    const char* childTitle;  // a child window's title, empty for none
    // Whether the keys are sent. The pending flag is expected to clear in both cases, so it tells
    // that the decision was made, not that keys went out.
    bool resets;
};

class ZoomResetTest : public ::testing::TestWithParam<ZoomCase> {
  protected:
    void SetUp() override {
        // The desktop gets the same clock that the screen is built with, so both see the ticks
        // that attemptAt sets.
        desktop.setClock(clock);
        SimWindow game;
        game.title = "Cards";
        game.className = GetParam().className;
        game.rect = {0, 0, 800, 700};
        gameWindow = desktop.addWindow(game);
        // Looks at the first character, so a row without a child needs an empty string; a null
        // pointer would be dereferenced here.
        if (*GetParam().childTitle) {
            SimWindow child;
            child.parent = gameWindow;
            child.title = GetParam().childTitle;
            desktop.addWindow(child);
        }
        // A small window (never a candidate) holds the foreground at first.
        SimWindow other;
        other.title = "Notes";
        other.className = "Notes";
        other.rect = {900, 0, 1100, 200};
        desktop.addWindow(other);
    }

    // Advances the clock to `tick` and makes one location attempt.
    void attemptAt(std::uint32_t tick) {
        // Ticks are absolute while the clock moves by differences: going from 2000 to 2999
        // advances it by 999. Calls within a test must therefore give ticks in rising order.
        clock.advance(tick - clock.tickCount());
        screen.locateGameArea();
    }

    SimDesktop desktop;
    VirtualClock clock;
    platform::NoPump pump;
    platform::WindowHandle gameWindow = platform::kNoWindow;
    GameState game;
    // Members are built in the order of their declaration, so the screen has to stay below the
    // game state, desktop, clock and pump that it is given.
    GameScreen screen{game, {desktop, clock, pump}};
};

// The three seconds run from the first attempt, not from the moment the window comes to the front.
// It gets the foreground at 2000, and the attempt at 3000 already ends the wait, although the
// window has then been in front for 1000 ms.
TEST_P(ZoomResetTest, SentOnceToBrowsersInFrontAfterThreeSeconds) {
    attemptAt(0);
    EXPECT_TRUE(screen.zoomResetPending());
    attemptAt(2000);
    desktop.setForegroundWindow(gameWindow);
    attemptAt(2999);
    EXPECT_TRUE(screen.zoomResetPending());
    EXPECT_TRUE(desktop.keyRecords().empty());

    attemptAt(3000);
    EXPECT_FALSE(screen.zoomResetPending());
    // One more attempt long after the reset. The comparison below would find a second set of keys
    // if the reset were repeated.
    attemptAt(9000);

    using KeyList = std::vector<std::pair<Key, bool>>;
    KeyList keys;
    for (const SimKeyRecord& k : desktop.keyRecords()) keys.emplace_back(k.key, k.down);
    // Control goes down first and comes up last, so Zero is pressed and released while it is held.
    const KeyList ctrlZero = {
        {Key::Control, true}, {Key::Zero, true}, {Key::Zero, false}, {Key::Control, false}};
    EXPECT_EQ(keys, GetParam().resets ? ctrlZero : KeyList{});
}

// Time alone does not end the wait: at 10000 the three seconds are long over and the reset is
// still pending. It is kept rather than dropped, and the first attempt with the window in front,
// at 10500, sends it without a new wait.
TEST_P(ZoomResetTest, WaitsWhileTheWindowIsNotInFront) {
    attemptAt(0);
    attemptAt(10000);
    EXPECT_TRUE(screen.zoomResetPending());
    EXPECT_TRUE(desktop.keyRecords().empty());
    desktop.setForegroundWindow(gameWindow);
    attemptAt(10500);
    EXPECT_FALSE(screen.zoomResetPending());
    // Two keys, each pressed and released, make four records.
    EXPECT_EQ(desktop.keyRecords().size(), GetParam().resets ? 4u : 0u);
}

// Names are matched as a whole and with their case: MozillaWindowClass is a browser,
// mozillawindowclass is not. Where a browser appears in two spellings, such as Opera and opera,
// each has its own row. A channel may follow the name, as in Google-chrome-beta, but nothing may
// follow the channel, as Vivaldi-stable-x shows.
INSTANTIATE_TEST_SUITE_P(
    BrowserClasses, ZoomResetTest,
    ::testing::Values(ZoomCase{"IEFrame", "", true}, ZoomCase{"Chrome_WidgetWin_1", "", true},
                      ZoomCase{"MozillaWindowClass", "", true}, ZoomCase{"firefox-esr", "", true},
                      ZoomCase{"firefox", "", true}, ZoomCase{"Chromium", "", true},
                      ZoomCase{"Chromium-browser", "", true}, ZoomCase{"Google-chrome", "", true},
                      ZoomCase{"Google-chrome-beta", "", true},
                      ZoomCase{"Microsoft-edge", "", true},
                      ZoomCase{"Microsoft-edge-dev", "", true}, ZoomCase{"Brave-browser", "", true},
                      ZoomCase{"Vivaldi-stable", "", true}, ZoomCase{"Vivaldi-snapshot", "", true},
                      ZoomCase{"Opera", "", true},
                      // Wayland app ids.
                      ZoomCase{"chromium", "", true}, ZoomCase{"chromium-browser", "", true},
                      ZoomCase{"google-chrome", "", true}, ZoomCase{"microsoft-edge", "", true},
                      ZoomCase{"brave-browser", "", true}, ZoomCase{"vivaldi-stable", "", true},
                      ZoomCase{"opera", "", true},
                      // Firefox's instance part of WM_CLASS, which is never read as the class.
                      ZoomCase{"Navigator", "", false},
                      ZoomCase{"ApplicationFrameWindow", "Cards - microsoft edge", true},
                      ZoomCase{"ApplicationFrameWindow", "Settings", false},
                      ZoomCase{"XTerm", "", false}, ZoomCase{"mozillawindowclass", "", false},
                      // A browser's name inside another name, or followed by something that is
                      // not a channel.
                      ZoomCase{"cooperative-editor", "", false}, ZoomCase{"OperaHouse", "", false},
                      ZoomCase{"my-firefox", "", false}, ZoomCase{"chromium-notes", "", false},
                      ZoomCase{"Vivaldi-stable-x", "", false}));

// On a scaled desktop the reset goes on below 100 % with the browser's own zoom-out steps until
// the page is one to one, or tells that no step gets there.
struct ScaleCase {
    const char* className;
    double scale;
    // The position of the matching zoom in the browser's list of steps. At scale 2.0 Chromium
    // needs 50 %, its fifth step after 90, 80, 75 and 66.67.
    int zoomOutSteps;  // -1: no step of the browser is one to one
};

// The game window has the foreground from the start and no other window exists, so the class and
// the scale are all that differs between the cases.
class ScaledZoomResetTest : public ::testing::TestWithParam<ScaleCase> {
  protected:
    void SetUp() override {
        desktop.setClock(clock);
        desktop.setDisplayScale(GetParam().scale);
        SimWindow game;
        game.title = "Cards";
        game.className = GetParam().className;
        game.rect = {0, 0, 800, 700};
        desktop.setForegroundWindow(desktop.addWindow(game));
    }

    SimDesktop desktop;
    VirtualClock clock;
    platform::NoPump pump;
    GameState game;
    GameScreen screen{game, {desktop, clock, pump}};
};

TEST_P(ScaledZoomResetTest, StepsDownToOneToOne) {
    // This attempt starts the three-second wait; the one after the clock has moved on sends the
    // keys.
    screen.locateGameArea();
    clock.advance(3000);
    screen.locateGameArea();
    // Stops here if the reset has not run, since the key list and the zoom result below would then
    // say nothing about the steps.
    ASSERT_FALSE(screen.zoomResetPending());

    using KeyList = std::vector<std::pair<Key, bool>>;
    KeyList keys;
    for (const SimKeyRecord& k : desktop.keyRecords()) keys.emplace_back(k.key, k.down);
    KeyList expected = {{Key::Control, true}, {Key::Zero, true}, {Key::Zero, false}};
    // A count of -1 gives no rounds, so a scale without a matching step expects the plain reset
    // and no attempt at a near value. For Chromium at 1.25 the count is 2, which adds four records
    // to the four of Control and Zero.
    for (int i = 0; i < GetParam().zoomOutSteps; ++i) {
        expected.emplace_back(Key::Minus, true);
        expected.emplace_back(Key::Minus, false);
    }
    expected.emplace_back(Key::Control, false);
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(screen.noOneToOneZoom(), GetParam().zoomOutSteps < 0);
}

// The page is one to one when zoom times scale is 1. Scale 1.5 needs 66.67 %, which is Chromium's
// fourth step but missing from Firefox's list, hence 4 and -1. Scale 1.75 needs about 57 %, which
// falls between Chromium's 66.67 and 50.
INSTANTIATE_TEST_SUITE_P(Scales, ScaledZoomResetTest,
                         ::testing::Values(
                             // Chromium: 90, 80, 75, 66.67, 50, 33.33, 25 %.
                             ScaleCase{"Chromium", 1.0, 0}, ScaleCase{"chromium", 2.0, 5},
                             ScaleCase{"Chromium", 1.25, 2}, ScaleCase{"Google-chrome", 1.5, 4},
                             ScaleCase{"Chromium", 3.0, 6}, ScaleCase{"Chromium", 1.75, -1},
                             // Firefox: 90, 80, 70, 60, 50, 40, 30, 20 %.
                             ScaleCase{"firefox-esr", 1.0, 0}, ScaleCase{"firefox-esr", 2.0, 5},
                             ScaleCase{"firefox", 1.25, 2}, ScaleCase{"firefox-esr", 1.5, -1},
                             ScaleCase{"MozillaWindowClass", 3.0, -1}, ScaleCase{"firefox", 2.5, 6},
                             // A scale below 1 would need a zoom above 100 %.
                             ScaleCase{"Chromium", 0.75, -1}));

}  // namespace
}  // namespace brisquel::screen
