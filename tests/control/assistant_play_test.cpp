#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/engine.h"
#include "tests/control/assistant_fixture.h"

using namespace brisquel;
using namespace brisquel::testing;

namespace {

constexpr std::uint32_t kMinute = 60'000;

}  // namespace

TEST(AssistantPlay, AutoPlayPlaysWholeGamesAndCountsThem) {
    AssistantRun run(shortGame(11, 3), fastIni());
    ASSERT_TRUE(run.waitUntilMonitoring());
    run.assistant->toggleAutoPlay();
    ASSERT_TRUE(run.autoPlayRunning());
    ASSERT_TRUE(run.runUntil([&] { return run.gamesOver() >= 2; }, 60 * kMinute));
    // The second end box must be read once more after it appears, then play goes on.
    ASSERT_TRUE(run.runUntil([&] { return run.slot(TextSlot::Games) == "Games: 2"; }, 2 * kMinute));
    int tokens = 0;
    int best = 0;
    for (const auto& e : run.practice.game.events()) {
        if (e.kind != practice::EventKind::GameOver) continue;
        tokens += e.tokens;
        best = std::max(best, e.score);
    }
    EXPECT_EQ(run.slot(TextSlot::HighScore), "HiScore: " + std::to_string(best));
    EXPECT_EQ(run.slot(TextSlot::Tokens), "Tokens: " + std::to_string(tokens));
    std::string misses;
    for (const auto& e : run.practice.game.events())
        if (e.kind == practice::EventKind::Miss) misses += practice::toJson(e) + "\n";
    EXPECT_EQ(run.practice.game.missedClicks(), 0) << misses;
    EXPECT_EQ(run.practice.framePresses, 0);
    // Play goes on into a third game.
    EXPECT_TRUE(run.runUntil(
        [&] { return run.practice.game.scene() == practice::Scene::MainBoard; }, 2 * kMinute));
    EXPECT_TRUE(run.autoPlayRunning());
}

TEST(AssistantPlay, WithoutPlayAgainAutoPlayStopsAtTheEndBox) {
    AssistantRun run(shortGame(5, 3), fastIni(0));
    ASSERT_TRUE(run.waitUntilMonitoring());
    run.assistant->toggleAutoPlay();
    ASSERT_TRUE(run.runUntil([&] { return !run.autoPlayRunning(); }, 60 * kMinute));
    EXPECT_EQ(run.practice.game.scene(), practice::Scene::EndBox);
    EXPECT_EQ(run.gamesOver(), 1);
    EXPECT_EQ(run.slot(TextSlot::Games), "Games: 1");
    run.runFor(10'000);
    EXPECT_EQ(run.practice.game.scene(), practice::Scene::EndBox);
}

TEST(AssistantPlay, PlayHintMakesExactlyOneMove) {
    AssistantRun run(shortGame(3, 3), fastIni());
    ASSERT_TRUE(run.waitUntilMonitoring());
    const auto clicksBefore = run.practice.desktop.mouseRecords().size();
    run.assistant->playHint();
    ASSERT_TRUE(run.autoPlayRunning());
    ASSERT_TRUE(run.runUntil([&] { return !run.autoPlayRunning(); }, 10'000));
    EXPECT_FALSE(run.assistant->playState().flags.playHintMode);
    // The title screen's button was pressed once: the game moved on by one screen.
    EXPECT_EQ(run.practice.game.scene(), practice::Scene::Welcome);
    EXPECT_GT(run.practice.desktop.mouseRecords().size(), clicksBefore);
    run.runFor(5000);
    EXPECT_EQ(run.practice.game.scene(), practice::Scene::Welcome);
}

TEST(AssistantPlay, PlayHintStopsAfterThreeSecondsWithoutAMove) {
    AssistantRun run(shortGame(3, 3), fastIni());
    ASSERT_TRUE(run.waitUntilMonitoring());
    // Another window covers the game: a move cannot be read or clicked.
    run.assistant->playHint();
    ASSERT_TRUE(run.autoPlayRunning());
    platform::SimWindow cover;
    cover.title = "Editor";
    cover.className = "Editor";
    cover.rect = {0, 0, 1900, 1000};
    cover.draw = [](platform::Bitmap& c) { c.fill(0xC0C0C0); };
    const auto coverWindow = run.practice.desktop.addWindow(cover);
    run.practice.desktop.setForegroundWindow(coverWindow);
    const std::uint32_t start = run.practice.clock.tickCount();
    ASSERT_TRUE(run.runUntil([&] { return !run.autoPlayRunning(); }, 10'000));
    const std::uint32_t took = run.practice.clock.tickCount() - start;
    EXPECT_GE(took, 3000u);
    EXPECT_LE(took, 3000u + 301u + 600u);
}

TEST(AssistantPlay, HeldButtonStopsAutoPlayAfterThreeSecondsUnlessOnTheAutoPlayButton) {
    AssistantRun run(shortGame(2, 3), fastIni(), true);
    ASSERT_TRUE(run.waitUntilMonitoring());
    run.assistant->toggleAutoPlay();
    run.runFor(2000);
    // Held on the AutoPlay button itself: auto-play goes on.
    const platform::Point onButton = AssistantRun::autoPlayButtonCentre();
    run.practice.desktop.movePointer(onButton);
    run.practice.desktop.holdButton(platform::PhysicalButton::Left, true);
    run.runFor(5000);
    EXPECT_TRUE(run.autoPlayRunning());
    // Held elsewhere, moving more than 15 pixels restarts the three seconds.
    run.practice.desktop.movePointer({1700, 1000});
    run.runFor(2000);
    run.practice.desktop.movePointer({1700, 1020});
    run.runFor(2000);
    EXPECT_TRUE(run.autoPlayRunning());
    ASSERT_TRUE(run.runUntil([&] { return !run.autoPlayRunning(); }, 5000));
    run.practice.desktop.holdButton(platform::PhysicalButton::Left, false);
}

TEST(AssistantPlay, HeldButtonNearTheScreenCornerGetsItsThreeSecondsFromTheFirstTick) {
    AssistantRun run(shortGame(2, 3), fastIni(), true);
    ASSERT_TRUE(run.waitUntilMonitoring());
    // A second run starts as the first did; the pointer, lifted 25 pixels at the start, is then
    // held a few pixels from the screen's corner.
    for (int runs = 0; runs < 2; ++runs) {
        SCOPED_TRACE(runs);
        run.practice.desktop.movePointer({4, 28});
        run.practice.desktop.holdButton(platform::PhysicalButton::Left, true);
        run.assistant->toggleAutoPlay();
        ASSERT_TRUE(run.autoPlayRunning());
        const std::uint32_t start = run.practice.clock.tickCount();
        run.runFor(3000);
        EXPECT_TRUE(run.autoPlayRunning());
        ASSERT_TRUE(run.runUntil([&] { return !run.autoPlayRunning(); }, 5000));
        EXPECT_GE(run.practice.clock.tickCount() - start, 3500u);
        run.practice.desktop.holdButton(platform::PhysicalButton::Left, false);
        run.runFor(1000);
    }
}

TEST(AssistantPlay, HeldButtonOnAWindowCoveringTheAutoPlayButtonStopsAutoPlay) {
    AssistantRun run(shortGame(3, 3), fastIni(), true);
    ASSERT_TRUE(run.waitUntilMonitoring());
    run.assistant->toggleAutoPlay();
    run.runFor(2000);
    const platform::Point onButton = AssistantRun::autoPlayButtonCentre();
    // Another program's window lies over the button: its rectangle holds the pointer, but the
    // button is not the window under it.
    platform::SimWindow cover;
    cover.title = "Notes";
    cover.rect = {onButton.x - 40, onButton.y - 40, onButton.x + 40, onButton.y + 40};
    run.practice.desktop.addWindow(cover);
    run.practice.desktop.setForegroundWindow(run.practice.window);
    run.practice.desktop.movePointer(onButton);
    run.practice.desktop.holdButton(platform::PhysicalButton::Left, true);
    const std::uint32_t start = run.practice.clock.tickCount();
    ASSERT_TRUE(run.runUntil([&] { return !run.autoPlayRunning(); }, 5000));
    EXPECT_GE(run.practice.clock.tickCount() - start, 3000u);
    run.practice.desktop.holdButton(platform::PhysicalButton::Left, false);
}

TEST(AssistantPlay, ForegroundKeeperBringsTheGameBackAfterItsGrace) {
    AssistantRun run(shortGame(4, 3), fastIni());
    ASSERT_TRUE(run.waitUntilMonitoring());
    run.assistant->toggleAutoPlay();
    run.runFor(1500);
    platform::SimWindow other;
    other.title = "Notes";
    other.className = "Notes";
    other.rect = {1500, 800, 1700, 1000};
    other.draw = [](platform::Bitmap& c) { c.fill(0xFFFFFF); };
    const auto notes = run.practice.desktop.addWindow(other);
    // The keeper grants its grace once until it has brought the game back; a moment in which
    // the game could not be read may have started a grace already. The window is taken away
    // once no grace runs, so the keeper's next look starts a full one.
    ASSERT_TRUE(run.runUntil([&] { return !run.assistant->playState().foregroundGrace; }, 10'000));
    run.practice.desktop.setForegroundWindow(notes);
    const std::uint32_t lost = run.practice.clock.tickCount();
    ASSERT_TRUE(run.runUntil(
        [&] { return run.practice.desktop.foregroundWindow() == run.practice.window; }, 10'000));
    const std::uint32_t back = run.practice.clock.tickCount() - lost;
    EXPECT_GE(back, 3000u);
    EXPECT_LE(back, 3600u);
}

TEST(AssistantPlay, PlayTimeEndsPlayAtTheNextEndBoxAfterAnHour) {
    practice::Options o = shortGame(9, 3);
    // The slowest speed keeps an hour of play to a few seconds of testing.
    std::string ini = fastIni(1, 0);
    ini.replace(ini.find("PlaySpeed:=1"), 12, "PlaySpeed:=10");
    AssistantRun run(o, ini);
    ASSERT_TRUE(run.waitUntilMonitoring());
    run.assistant->toggleAutoPlay();
    // The game in progress at the hour is finished first; at the slowest speed one game can
    // take a quarter of an hour when the solver's guesses keep missing.
    EXPECT_TRUE(run.runUntil([&] { return !run.autoPlayRunning(); }, 120 * kMinute));
    EXPECT_GE(run.practice.clock.tickCount(), 60 * kMinute);
    EXPECT_EQ(run.practice.game.scene(), practice::Scene::EndBox);
    // The stop turns playing again back on for the next start.
    EXPECT_TRUE(run.assistant->settings().alwaysPlayAgain);
}

TEST(AssistantPlay, ElapsedTimeShowsOnlyAfterTheFirstMinute) {
    AssistantRun run(shortGame(6, 3), fastIni());
    ASSERT_TRUE(run.waitUntilMonitoring());
    run.assistant->toggleAutoPlay();
    run.runFor(50'000);
    EXPECT_EQ(run.slot(TextSlot::ElapsedTime), "");
    run.runFor(15'000);
    // The text is the whole seconds since the start at the clock's last one-second tick.
    EXPECT_THAT(run.slot(TextSlot::ElapsedTime),
                ::testing::AnyOf(::testing::Eq("00:01:04"), ::testing::Eq("00:01:05")));
}

// On a 150 % desktop Firefox has no zoom step that shows the game pixel for pixel: after the
// zoom reset the status line tells the user what to change instead of searching on.
TEST(AssistantPlay, StatusLineAsksForAnotherScaleWhereNoZoomFits) {
    AssistantRun run(shortGame(8, 3), fastIni());
    run.practice.desktop.minimiseWindow(run.practice.window, true);
    run.practice.desktop.setDisplayScale(1.5);
    platform::SimWindow page;
    page.title = "Cards - Mozilla Firefox";
    page.className = "firefox-esr";
    page.rect = {100, 100, 900, 800};
    page.draw = [](platform::Bitmap& c) { c.fill(0xFFFFFF); };
    run.practice.desktop.setForegroundWindow(run.practice.desktop.addWindow(page));
    run.runFor(1000);
    EXPECT_EQ(run.slot(TextSlot::StatusLine), "searching for game area");
    run.runFor(3000);
    EXPECT_EQ(run.slot(TextSlot::StatusLine), "Set scale 100% or 200%");
}

TEST(AssistantPlay, StatusLineFollowsTheGame) {
    practice::Options o = shortGame(8, 3);
    AssistantRun run(o, fastIni());
    // No game window: the practice window is hidden.
    run.practice.desktop.minimiseWindow(run.practice.window, true);
    run.runFor(1000);
    EXPECT_EQ(run.slot(TextSlot::StatusLine), "Game Not Found");
    // A window without the game in front.
    platform::SimWindow blank;
    blank.title = "Blank page";
    blank.className = "Viewer";
    blank.rect = {100, 100, 900, 800};
    blank.draw = [](platform::Bitmap& c) { c.fill(0xFFFFFF); };
    const auto page = run.practice.desktop.addWindow(blank);
    run.runFor(1000);
    // A newly found window first waits three seconds for a possible zoom reset.
    EXPECT_EQ(run.slot(TextSlot::StatusLine), "searching for game area");
    run.runFor(3000);
    EXPECT_EQ(run.slot(TextSlot::StatusLine), "Searching for game area");
    run.practice.desktop.closeWindow(page);
    run.practice.desktop.minimiseWindow(run.practice.window, false);
    run.practice.desktop.setForegroundWindow(run.practice.window);
    ASSERT_TRUE(run.waitUntilMonitoring());
    run.assistant->toggleAutoPlay();
    ASSERT_TRUE(run.runUntil([&] { return run.slot(TextSlot::StatusLine) == "Playing..."; }, 5000));
    // While a search runs the line says so, whatever else goes on.
    ASSERT_TRUE(run.runUntil([&] { return !run.assistant->engine().thinking(); }, 5000));
    run.assistant->engine().state().thinking.store(true);
    run.assistant->monitorStep();
    EXPECT_EQ(run.slot(TextSlot::StatusLine), "Thinking...");
    run.assistant->engine().state().thinking.store(false);
}

// "SmartPlay:" in the settings file chooses the solver: playing from memory opens with the two
// lowest cards of the board, never seen before; the guessing solver draws among all of them.
TEST(AssistantPlay, PlayFromMemoryInTheSettingsFileReachesTheSolver) {
    for (const int smartPlay : {1, 0}) {
        SCOPED_TRACE(smartPlay);
        std::string ini = fastIni();
        ini.replace(ini.find("[SOUND]"), 0, "SmartPlay:=" + std::to_string(smartPlay) + "\n");
        AssistantRun run(shortGame(17, 3), ini);
        ASSERT_TRUE(run.waitUntilMonitoring());
        run.assistant->toggleAutoPlay();
        std::vector<int> turned;
        const auto twoTurns = [&] {
            turned.clear();
            for (const auto& e : run.practice.game.events()) {
                if (e.kind == practice::EventKind::Turn && e.scene == practice::Scene::MainBoard)
                    turned.push_back(e.cell);
            }
            return turned.size() >= 2;
        };
        ASSERT_TRUE(run.runUntil(twoTurns, 10 * kMinute));
        std::vector<int> cards;
        const auto& cells = run.practice.game.view().board.cells;
        for (int i = 0; i < practice::kMainCells; ++i) {
            if (!cells[static_cast<std::size_t>(i)].empty()) cards.push_back(i);
        }
        ASSERT_GE(cards.size(), 2u);
        const bool lowestTwo = turned[0] == cards[0] && turned[1] == cards[1];
        EXPECT_EQ(lowestTwo, smartPlay == 1) << turned[0] << ", " << turned[1];
        run.assistant->toggleAutoPlay();
    }
}
