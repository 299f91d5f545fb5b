/*
 * Checks how the game's window is chosen among the windows of a simulated desktop. Before the game
 * is located, findGameWindow takes the frontmost window that passes the candidate tests. Once an
 * origin is set, it locks the window that shows at that point and keeps it until it is minimised,
 * hidden or closed. The tests set the origin by hand to move between these two states, and change
 * the desktop between calls to see which window comes back. The last ones cover the search through
 * child windows, coordinate conversion and windows whose size cannot be captured.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/sim/sim_desktop.h"
#include "resources/program_caption.h"
#include "screen/game_screen.h"
#include "screen/window_discovery.h"

namespace brisquel::screen {
namespace {

using platform::kNoWindow;
using platform::Rect;
using platform::SimDesktop;
using platform::SimWindow;

// Passes the candidate tests as it stands, so a test changes just the property it is about. The
// left top corner at (100, 50) is what the screen coordinates in the tests below are worked out
// from.
SimWindow browser(std::string title, int width = 900, int height = 700) {
    SimWindow w;
    w.title = std::move(title);
    w.className = "firefox-esr";  // the class part of Firefox ESR's WM_CLASS
    w.rect = {100, 50, 100 + width, 50 + height};
    return w;
}

SimWindow withClass(SimWindow w, std::string className) {
    w.className = std::move(className);
    return w;
}

class WindowDiscoveryTest : public ::testing::Test {
  protected:
    // Hands out the fixture's own desktop, so windows added, moved or closed after a GameScreen
    // was built are seen by its next call.
    platform::Host host() { return {desktop, clock, pump}; }

    // Adds windows given back to front, so the last one ends up in front.
    std::vector<WindowHandle> arrange(const std::vector<SimWindow>& backToFront) {
        // Handles come back in the order given: with two windows, w[0] is the one behind and w[1]
        // the one in front.
        std::vector<WindowHandle> handles;
        for (const SimWindow& w : backToFront) handles.push_back(desktop.addWindow(w));
        return handles;
    }

    SimDesktop desktop;
    platform::SystemClock clock;
    platform::NoPump pump;
};

struct CandidateCase {
    const char* name;
    SimWindow front;
    bool frontIsCandidate;
};

TEST_F(WindowDiscoveryTest, FrontWindowIsCandidateOnlyWhenItPassesEveryTest) {
    // These three differ from a passing browser window in one flag each, so a refusal can be put
    // down to that flag.
    SimWindow hidden = browser("Hidden");
    hidden.visible = false;
    SimWindow minimised = browser("Minimised");
    minimised.minimised = true;
    SimWindow dock = browser("Panel");
    dock.shellRole = true;
    // Brisquel's own main window, scaled to more than 450 x 400 screen pixels on a 200 % desktop.
    SimWindow own = browser(resources::kProgramCaption, 464, 800);
    // At 464 x 800 the window is large enough to pass the size test, so the refusal has to come
    // from its belonging to this process.
    own.ownProcess = true;
    // Both size limits are exclusive: 451 x 401 passes, while a width of 450 or a height of 400
    // fails although the other side is ample.
    const std::vector<CandidateCase> cases = {
        {"plain browser", browser("Game - Browser"), true},
        {"Chromium", withClass(browser("Game - Chromium"), "Chromium"), true},
        {"Google Chrome", withClass(browser("Game - Google Chrome"), "Google-chrome"), true},
        {"Microsoft Edge", withClass(browser("Game - Microsoft Edge"), "Microsoft-edge"), true},
        {"Brave", withClass(browser("Game - Brave"), "Brave-browser"), true},
        {"Vivaldi", withClass(browser("Game - Vivaldi"), "Vivaldi-stable"), true},
        {"Opera", withClass(browser("Game - Opera"), "Opera"), true},
        {"451 x 401", browser("Small", 451, 401), true},
        {"450 wide", browser("Narrow", 450, 700), false},
        {"400 high", browser("Low", 900, 400), false},
        {"untitled", browser(""), false},
        {"hidden", hidden, false},
        {"minimised", minimised, false},
        {"file explorer class", withClass(browser("Files"), "CabinetWClass"), false},
        {"black-listed part of a class", withClass(browser("Tool"), "MyButtonBar"), false},
        {"class test is case-sensitive", withClass(browser("Tool"), "mybuttonbar"), true},
        {"last black-listed class", withClass(browser("Tool"), "Qt5QWindowIcon"), false},
        {"store title", browser("Microsoft Store"), false},
        {"store title is case-sensitive", browser("microsoft store"), true},
        {"dock or panel role", dock, false},
        {"this program's own window", own, false},
    };
    for (const CandidateCase& c : cases) {
        SCOPED_TRACE(c.name);
        SimDesktop fresh;
        const WindowHandle behind = fresh.addWindow(browser("Game behind"));
        const WindowHandle front = fresh.addWindow(c.front);
        // Candidates are listed front to back. The window behind is a candidate in each case, so a
        // refused front window must be passed over without ending the search.
        const std::vector<WindowHandle> expected = c.frontIsCandidate
                                                       ? std::vector<WindowHandle>{front, behind}
                                                       : std::vector<WindowHandle>{behind};
        EXPECT_EQ(listCandidateWindows(fresh), expected);

        GameState game;
        GameScreen screen(game, {fresh, clock, pump});
        EXPECT_TRUE(screen.findGameWindow());
        EXPECT_EQ(screen.gameWindow, c.frontIsCandidate ? front : behind);
    }
}

TEST_F(WindowDiscoveryTest, OwnMainWindowIsSkipped) {
    const auto w = arrange({browser("Game"), browser("Brisquel")});
    GameState game;
    GameScreen screen(game, host());
    // This window would pass as a browser, and it is in front; the handle given here is what rules
    // it out.
    screen.setOwnWindow(w[1]);
    ASSERT_TRUE(screen.findGameWindow());
    EXPECT_EQ(screen.gameWindow, w[0]);
}

TEST_F(WindowDiscoveryTest, NoCandidateFindsNothing) {
    // The first window fails by its size, the second by its class.
    arrange({browser("Tiny", 300, 200), withClass(browser("Dialog"), "#32770")});
    GameState game;
    GameScreen screen(game, host());
    EXPECT_FALSE(screen.findGameWindow());
    EXPECT_EQ(screen.gameWindow, kNoWindow);
}

TEST_F(WindowDiscoveryTest, BeforeLocationTheFrontBrowserIsSearchedEveryTime) {
    const auto w = arrange({browser("Game"), browser("Other page")});
    GameState game;
    GameScreen screen(game, host());
    for (int attempt = 0; attempt < 3; ++attempt) {
        ASSERT_TRUE(screen.findGameWindow());
        EXPECT_EQ(screen.gameWindow, w[1]);
    }
    // With no origin set nothing is locked, so a change in the stacking order shows at the next
    // call.
    desktop.raiseWindow(w[0]);
    ASSERT_TRUE(screen.findGameWindow());
    EXPECT_EQ(screen.gameWindow, w[0]);
}

// A located game (origin set) is locked only when its window shows at the origin.
class LockTest : public WindowDiscoveryTest {
  protected:
    // Stands in for locating the game by its picture. The origin is in window coordinates, and (0,
    // 0) means not located.
    void locateAt(GameScreen& screen, int x, int y) {
        screen.originX = x;
        screen.originY = y;
    }
};

TEST_F(LockTest, WindowVisibleAtOriginIsLockedAndSurvivesBeingCovered) {
    const auto w = arrange({browser("Game")});
    GameState game;
    GameScreen screen(game, host());
    ASSERT_TRUE(screen.findGameWindow());
    // With the window at (100, 50), this origin is screen point (400, 250), which the window
    // shows.
    locateAt(screen, 300, 200);
    ASSERT_TRUE(screen.findGameWindow());
    EXPECT_EQ(screen.lockedWindow(), w[0]);

    // The new window is itself a candidate, lies in front and covers the origin, yet the lock
    // already made holds.
    desktop.addWindow(browser("Covering window", 1200, 900));
    ASSERT_TRUE(screen.findGameWindow());
    EXPECT_EQ(screen.gameWindow, w[0]);
}

TEST_F(LockTest, CoveredOriginRefusesTheWindow) {
    const auto w = arrange({browser("Game")});
    GameState game;
    GameScreen screen(game, host());
    ASSERT_TRUE(screen.findGameWindow());
    locateAt(screen, 300, 200);
    // A small window (not a candidate itself) lies over the origin's screen point.
    SimWindow popup = browser("Popup", 100, 100);
    // Contains the origin's screen point (400, 250). The popup comes before any lock exists, so
    // unlike a window that was locked earlier, the game's window is refused.
    popup.rect = {350, 200, 450, 300};
    desktop.addWindow(popup);
    EXPECT_FALSE(screen.findGameWindow());
    EXPECT_EQ(screen.gameWindow, kNoWindow);
    EXPECT_EQ(screen.lockedWindow(), kNoWindow);

    // Once the popup is gone the same window is confirmed.
    desktop.closeWindow(desktop.windowAt({360, 210}));
    ASSERT_TRUE(screen.findGameWindow());
    EXPECT_EQ(screen.lockedWindow(), w[0]);
}

struct LossCase {
    const char* name;
    void (*lose)(SimDesktop&, WindowHandle);
};

TEST_F(LockTest, LockedWindowThatStopsShowingIsDropped) {
    const std::vector<LossCase> cases = {
        {"minimised", [](SimDesktop& d, WindowHandle w) { d.minimiseWindow(w); }},
        {"hidden", [](SimDesktop& d, WindowHandle w) { d.window(w)->visible = false; }},
        {"closed", [](SimDesktop& d, WindowHandle w) { d.closeWindow(w); }},
    };
    for (const LossCase& c : cases) {
        SCOPED_TRACE(c.name);
        SimDesktop fresh;
        const WindowHandle other = fresh.addWindow(browser("Other"));
        const WindowHandle game = fresh.addWindow(browser("Game"));
        GameState state;
        GameScreen screen(state, {fresh, clock, pump});
        // Set before the first search, so a single call both finds the window and locks it.
        locateAt(screen, 300, 200);
        ASSERT_TRUE(screen.findGameWindow());
        ASSERT_EQ(screen.lockedWindow(), game);

        c.lose(fresh, game);
        // The other window has the same rectangle and now shows at the origin, but the call that
        // notices the loss does not switch to it.
        EXPECT_FALSE(screen.findGameWindow());
        EXPECT_EQ(screen.lockedWindow(), kNoWindow);
        EXPECT_EQ(screen.gameWindow, kNoWindow);

        // With the origin cleared, the search starts over with the frontmost candidate.
        locateAt(screen, 0, 0);
        ASSERT_TRUE(screen.findGameWindow());
        EXPECT_EQ(screen.gameWindow, other);
    }
}

TEST_F(WindowDiscoveryTest, ChildSearchByTitle) {
    const WindowHandle frame =
        desktop.addWindow(withClass(browser("Edge"), "ApplicationFrameWindow"));
    const auto addChild = [&](WindowHandle parent, std::string title) {
        SimWindow child;
        child.parent = parent;
        child.title = std::move(title);
        return desktop.addWindow(child);
    };
    addChild(frame, "");
    const WindowHandle page = addChild(frame, "Game page");
    const WindowHandle tab = addChild(page, "Cards - Microsoft EDGE");

    // The match is two levels down, so the search goes through children of children. The last
    // argument asks for a case-sensitive match, which "Microsoft EDGE" fails in the next check.
    EXPECT_EQ(findChildWithTitleText(desktop, frame, "microsoft edge", false), tab);
    EXPECT_EQ(findChildWithTitleText(desktop, frame, "microsoft edge", true), kNoWindow);
    EXPECT_EQ(findChildByTitle(desktop, frame, {"Cards", "EDGE"}, {"Game"}, true), tab);
    EXPECT_EQ(findChildByTitle(desktop, frame, {"page"}, {"cards"}, false), page);
    // The tab has "edge" but is excluded by "cards", as the case is ignored here. The frame's own
    // title, "Edge", would match too; the window the search starts from is not tested.
    EXPECT_EQ(findChildByTitle(desktop, frame, {"edge"}, {"cards"}, false), kNoWindow);
    // An empty title never passes, even with nothing to include.
    EXPECT_EQ(findChildByTitle(desktop, frame, {}, {}, false), page);
    const WindowHandle bare = desktop.addWindow(browser("Bare"));
    addChild(bare, "");
    EXPECT_EQ(findChildByTitle(desktop, bare, {}, {}, false), kNoWindow);
}

TEST_F(WindowDiscoveryTest, TopLevelAncestor) {
    const WindowHandle top = desktop.addWindow(browser("Game"));
    SimWindow child;
    child.parent = top;
    const WindowHandle inner = desktop.addWindow(child);
    SimWindow grandChild;
    grandChild.parent = inner;
    const WindowHandle innermost = desktop.addWindow(grandChild);

    EXPECT_EQ(topLevelAncestor(desktop, top), top);
    EXPECT_EQ(topLevelAncestor(desktop, innermost), top);
    EXPECT_EQ(topLevelAncestor(desktop, kNoWindow), kNoWindow);
    // The window's corner is added: 100 + 30 = 130 and 50 + 40 = 90.
    EXPECT_EQ(windowPointToScreen(desktop, top, 30, 40), (platform::Point{130, 90}));
    desktop.closeWindow(top);
    EXPECT_EQ(windowPointToScreen(desktop, top, 30, 40), std::nullopt);
}

}  // namespace
}  // namespace brisquel::screen

namespace brisquel::screen {
namespace {

// Window rectangles come from outside: sizes beyond 32 bits or below one pixel are refused
// before anything is captured or divided.
TEST_F(WindowDiscoveryTest, LocationRefusesWindowsThatCannotBeCaptured) {
    SimWindow huge = browser("Huge");
    // Each side is 4,000,000,000 pixels, above the largest signed 32-bit value, 2,147,483,647, so
    // a plain int subtraction would overflow.
    huge.rect = {-2'000'000'000, -2'000'000'000, 2'000'000'000, 2'000'000'000};
    const WindowHandle w = desktop.addWindow(huge);
    GameState game;
    GameScreen screen(game, host());
    EXPECT_FALSE(screen.locateGameArea());
    // The window is still picked as a candidate; it is the capture that is refused.
    EXPECT_EQ(screen.gameWindow, w);

    // A locked window is kept whatever its size becomes, so it may turn empty or inside out.
    desktop.moveWindow(w, {100, 50, 1000, 800});
    screen.originX = 300;
    screen.originY = 200;
    ASSERT_TRUE(screen.findGameWindow());
    ASSERT_EQ(screen.lockedWindow(), w);
    // The first rectangle is 0 by 0, the second -900 by -750.
    for (const Rect& r : {Rect{100, 50, 100, 50}, Rect{1000, 800, 100, 50}}) {
        desktop.moveWindow(w, r);
        // A refused location clears the origin, so it has to be set again for the second
        // rectangle.
        screen.originX = 300;
        screen.originY = 200;
        EXPECT_FALSE(screen.locateGameArea());
        EXPECT_EQ(screen.originX, 0);
    }
}

}  // namespace
}  // namespace brisquel::screen
