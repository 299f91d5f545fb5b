#include <gtest/gtest.h>

#include <string>

#include "engine/game_state.h"
#include "practice/layout.h"
#include "practice/template_cuts.h"
#include "screen/game_screen.h"
#include "screen/matching.h"
#include "tests/support/practice_desktop.h"

namespace brisquel::screen {
namespace {

using practice::Scene;
using testing::PracticeDesktop;

struct SceneCase {
    Scene scene;
    const char* status;  // what a reading of the demonstration frame gives
};

constexpr SceneCase kScenes[] = {
    {Scene::Title, "X..........."},     {Scene::Welcome, ".X.........."},
    {Scene::MainBoard, "....X...X..."}, {Scene::LetterBonus, "...X........"},
    {Scene::RoundOver, ".....X......"}, {Scene::Tiles, ".X.........."},
    {Scene::Summary, "..X........."},   {Scene::Trophy, "......X....."},
    {Scene::EndBox, ".......X...."},
};

// Attempts until one locates the game, at most `limit`; the number made, or 0 on failure.
int locateWithin(GameScreen& screen, int limit) {
    for (int attempt = 1; attempt <= limit; ++attempt) {
        if (screen.locateGameArea()) return attempt;
    }
    return 0;
}

TEST(AreaLocation, EveryScreenFromEveryStartOfTheCycle) {
    for (const SceneCase& c : kScenes) {
        for (int start = 0; start < 6; ++start) {
            SCOPED_TRACE(std::string(practice::sceneName(c.scene)) + " from step " +
                         std::to_string(start + 1));
            PracticeDesktop fixture;
            fixture.show(practice::showcaseView(c.scene));
            GameState game;
            GameScreen screen(game, fixture.host());
            screen.setScanStep(start);
            ASSERT_NE(locateWithin(screen, 6), 0);
            EXPECT_EQ(game.screenType.load(), practice::screenTypeOf(c.scene));
            const platform::Point origin = PracticeDesktop::originInWindow(c.scene);
            EXPECT_EQ(screen.originX, origin.x);
            EXPECT_EQ(screen.originY, origin.y);
            EXPECT_EQ(screen.readScreenStatus(), c.status);
            EXPECT_EQ(screen.scanStep(), 7);
            EXPECT_EQ(screen.matcher.tolerance, 0);
        }
    }
}

TEST(AreaLocation, LocatedGameIsFollowedAroundItsLastHitAndLostWhenTheScreenGoes) {
    PracticeDesktop fixture;
    fixture.show(practice::showcaseView(Scene::MainBoard));
    GameState game;
    GameScreen screen(game, fixture.host());
    ASSERT_NE(locateWithin(screen, 6), 0);
    ASSERT_TRUE(screen.locateGameArea());
    EXPECT_EQ(screen.scanStep(), 7);
    EXPECT_TRUE(screen.isReady());

    // A screen whose marker lies far from the last hit is not seen around it: the attempt fails,
    // clears the origin, and the cycle starts again at the top-left quarter.
    fixture.show(practice::showcaseView(Scene::Trophy));
    EXPECT_FALSE(screen.locateGameArea());
    EXPECT_EQ(game.screenType.load(), kNoScreen);
    EXPECT_FALSE(screen.isReady());
    EXPECT_TRUE(screen.hasGameWindow());
    screen.locateGameArea();
    EXPECT_EQ(screen.scanStep(), 1);
}

TEST(AreaLocation, WindowOneColumnWiderStartsTheCycleAgain) {
    PracticeDesktop fixture;
    fixture.show(practice::showcaseView(Scene::MainBoard));
    GameState game;
    GameScreen screen(game, fixture.host());
    ASSERT_NE(locateWithin(screen, 6), 0);
    ASSERT_TRUE(screen.locateGameArea());
    ASSERT_EQ(screen.scanStep(), 7);
    platform::Rect rect = fixture.desktop.window(fixture.window)->rect;
    rect.right += 1;
    fixture.desktop.moveWindow(fixture.window, rect);
    screen.locateGameArea();
    EXPECT_EQ(screen.scanStep(), 1);

    // A move without a size change keeps the area: everything is in window coordinates.
    ASSERT_NE(locateWithin(screen, 6), 0);
    rect.left += 40;
    rect.right += 40;
    fixture.desktop.moveWindow(fixture.window, rect);
    EXPECT_TRUE(screen.locateGameArea());
    EXPECT_EQ(screen.scanStep(), 7);
}

// Where the desktop lists no windows the monitor is the window, and the game may lie anywhere
// in it: here the welcome screen's gem falls in the upper-left quarter, where a browser's window
// never puts it. A full cycle finds it in a whole monitor, and only there.
TEST(AreaLocation, WelcomeGemAnywhereInAWholeMonitor) {
    for (const bool wholeMonitor : {true, false}) {
        SCOPED_TRACE(wholeMonitor ? "whole monitor" : "ordinary window");
        PracticeDesktop fixture;
        fixture.show(practice::showcaseView(Scene::Welcome));
        fixture.desktop.moveWindow(fixture.window, {0, 0, 1280, 1024});
        fixture.desktop.window(fixture.window)->wholeMonitor = wholeMonitor;
        ASSERT_LT(PracticeDesktop::originInWindow(Scene::Welcome).x, 1280 / 2);
        GameState game;
        GameScreen screen(game, fixture.host());
        EXPECT_EQ(locateWithin(screen, 7) != 0, wholeMonitor);
        EXPECT_EQ(game.screenType.load(), wholeMonitor ? kWelcomeScreen : kNoScreen);
    }
}

TEST(AreaLocation, HeldButtonKeepsTheLastAnswerWithoutLooking) {
    PracticeDesktop fixture;
    fixture.show(practice::showcaseView(Scene::Title));
    GameState game;
    GameScreen screen(game, fixture.host());

    fixture.desktop.holdButton(platform::PhysicalButton::Left, true);
    EXPECT_FALSE(screen.locateGameArea());
    EXPECT_EQ(screen.readScreenStatus(), "............");
    fixture.desktop.holdButton(platform::PhysicalButton::Left, false);

    ASSERT_NE(locateWithin(screen, 6), 0);
    const std::string seen = screen.readScreenStatus();
    ASSERT_EQ(seen, "X...........");
    const platform::Bitmap capture = screen.matcher.capture;

    fixture.show(practice::showcaseView(Scene::EndBox));
    fixture.desktop.holdButton(platform::PhysicalButton::Left, true);
    EXPECT_TRUE(screen.locateGameArea());
    EXPECT_EQ(game.screenType.load(), kNoScreen);
    EXPECT_TRUE(screen.matcher.capture == capture);
    EXPECT_EQ(screen.readScreenStatus(), seen);

    // With the buttons swapped the primary button is the right one.
    fixture.desktop.holdButton(platform::PhysicalButton::Left, false);
    fixture.desktop.setButtonsSwapped(true);
    fixture.desktop.holdButton(platform::PhysicalButton::Right, true);
    EXPECT_EQ(screen.readScreenStatus(), seen);
    fixture.desktop.holdButton(platform::PhysicalButton::Right, false);
    EXPECT_NE(screen.readScreenStatus(), seen);
}

// The end-of-game box is told by colour counts beside its bar; the counts of dark grey and black
// are not added.
struct EndBoxCase {
    const char* name;
    int grey;
    int black;
    int orangeBelow;
    int orangeAbove;
    bool endBox;
};

TEST(AreaLocation, EndBoxColourChecks) {
    const EndBoxCase cases[] = {
        {"49 grey and 49 black", 49, 49, 20, 0, false},
        {"50 grey", 50, 0, 20, 0, true},
        {"50 black", 0, 50, 20, 0, true},
        {"9 orange below", 60, 0, 9, 0, false},
        {"10 orange below", 60, 0, 10, 0, true},
        {"10 orange above", 60, 0, 0, 10, true},
        {"9 below and 9 above", 60, 0, 9, 9, false},
    };
    const platform::Point bar = practice::originOf(Scene::EndBox);
    for (const EndBoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        PracticeDesktop fixture;
        fixture.show(practice::showcaseView(Scene::EndBox), [&](platform::Bitmap& area) {
            // Repaint the band and the orange places in a neutral blue, then lay the counted
            // pixels in them one by one.
            const platform::Rect band{bar.x + 35, bar.y - 8, bar.x + 140, bar.y + 10};
            const platform::Rect below{bar.x + 20, bar.y + 12, bar.x + 30, bar.y + 28};
            const platform::Rect above{bar.x + 20, bar.y - 23, bar.x + 30, bar.y - 7};
            constexpr platform::ColorRef kNeutral = 0x00A06040;
            for (const platform::Rect& r : {band, below, above}) area.fillRect(r, kNeutral);
            const auto lay = [&](const platform::Rect& r, int count, platform::ColorRef colour,
                                 int skip) {
                const int width = r.right - r.left + 1;
                for (int i = 0; i < count; ++i) {
                    const int k = skip + i;
                    area.setColor(r.left + k % width, r.top + k / width, colour);
                }
            };
            lay(band, c.grey, 0x00212121, 0);
            lay(band, c.black, 0x00000000, c.grey);
            lay(below, c.orangeBelow, 0x000096FF, 0);
            lay(above, c.orangeAbove, 0x000096FF, 0);
        });
        GameState game;
        GameScreen screen(game, fixture.host());
        bool found = false;
        for (int attempt = 0; attempt < 6; ++attempt) {
            screen.locateGameArea();
            found = found || game.screenType.load() == kEndBoxScreen;
        }
        EXPECT_EQ(found, c.endBox);
        if (c.endBox) {
            EXPECT_EQ(screen.readScreenStatus(), ".......X....");
        }
    }
}

TEST(AreaLocation, EndBoxLeftThirdBoundary) {
    for (const int fromThird : {-1, 0}) {
        SCOPED_TRACE(fromThird);
        PracticeDesktop fixture;
        const platform::Rect rect = fixture.desktop.window(fixture.window)->rect;
        const int third = (rect.right - rect.left) / 3;
        const platform::Point bar = PracticeDesktop::originInWindow(Scene::EndBox);
        // Shift the picture so that the bar's centre lands at the wanted column.
        const int shift = third + fromThird - bar.x;
        fixture.show(practice::showcaseView(Scene::EndBox), [shift](platform::Bitmap& area) {
            platform::Bitmap moved(area.width(), area.height());
            moved.blit(area, shift, 0);
            area = moved;
        });
        GameState game;
        GameScreen screen(game, fixture.host());
        ASSERT_NE(locateWithin(screen, 6), 0);
        ASSERT_EQ(game.screenType.load(), kEndBoxScreen);
        EXPECT_EQ(screen.originX, third + fromThird);
        EXPECT_EQ(screen.endBoxLeft(), fromThird < 0);
    }
}

}  // namespace
}  // namespace brisquel::screen
