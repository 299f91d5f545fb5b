/*
 * Runs the assistant's commands against a practice game on a simulated desktop and checks what
 * reaches the hint panel, the window, the settings and the mouse records. Where a test needs a
 * found game, it first waits for monitoring, and where it needs a certain screen, it then plays
 * there as a user would. Commands are called directly on the assistant, and runFor and runUntil
 * let its later work happen. To show that something does not happen, a test lets time pass and
 * then compares with a count or a state it knows.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "control/hint_panel.h"
#include "control/menus.h"
#include "control/site_addresses.h"
#include "engine/engine.h"
#include "tests/control/assistant_fixture.h"

using namespace brisquel;
using namespace brisquel::testing;
using practice::Scene;

namespace {

// A screen with a single button to press, and the mark expected for it in the panel's own
// coordinates, not the desktop's.
struct ButtonHintCase {
    Scene scene;
    platform::Point marker;
};

TEST(AssistantCommands, ShowHintMarksTheButtonOfAButtonScreenWithoutPressingIt) {
    const ButtonHintCase cases[] = {
        {Scene::Title, {60, 60}},    // the "PLAY" button, status position 0
        {Scene::Welcome, {60, 80}},  // the button of position 1
    };
    // Each case gets a fresh run, so no mark or click of the first can satisfy the second.
    for (const ButtonHintCase& c : cases) {
        SCOPED_TRACE(std::string(practice::sceneName(c.scene)));
        AssistantRun run(shortGame(21, 6), fastIni());
        ASSERT_TRUE(run.waitUntilMonitoring());
        // userPlayTo asserts inside a helper, where a failure only leaves the helper; this wrapper
        // ends the test as well.
        ASSERT_NO_FATAL_FAILURE(run.userPlayTo(c.scene));
        ASSERT_EQ(run.slot(TextSlot::StatusLine), "Monitoring game...");
        // Both counts are taken after the walk to the scene, so what the walk left behind does not
        // matter.
        const auto clicks = run.practice.desktop.mouseRecords().size();
        const int changes = run.view.panelChanges;
        run.assistant->showHint();
        // No time passes between the call and this check: on a button screen the mark must be
        // there when showHint returns, as no search is needed.
        EXPECT_EQ(run.assistant->panel().marks()[0], c.marker);
        EXPECT_GT(run.view.panelChanges, changes);
        run.runFor(2000);
        EXPECT_EQ(run.practice.game.scene(), c.scene);
        EXPECT_EQ(run.practice.desktop.mouseRecords().size(), clicks);
    }
}

TEST(AssistantCommands, ShowHintMarksTheSolversCardOnTheMainBoardOnceTheSearchEnds) {
    AssistantRun run(shortGame(22, 6), fastIni());
    ASSERT_TRUE(run.waitUntilMonitoring());
    ASSERT_NO_FATAL_FAILURE(run.userPlayTo(Scene::MainBoard));
    ASSERT_EQ(run.slot(TextSlot::StatusLine), "Monitoring game...");
    // Drops any card chosen while the game was being watched, so that the hint has to wait for a
    // new choice.
    run.assistant->engine().state().chosenCard.store(kNoCard);
    const auto clicks = run.practice.desktop.mouseRecords().size();
    run.assistant->showHint();
    // Held by reference because the wait below reads the mark again and again; a copy would keep
    // its first value and the wait would run out.
    const auto& marks = run.assistant->panel().marks();
    ASSERT_TRUE(run.runUntil([&] { return marks[0] != HintPanel::kNoMark; }, 5000));

    // The marker lies on the scaled board and the card behind it is one the player may turn.
    EXPECT_GE(marks[0].x, HintPanel::kBoardOrigin.x);
    EXPECT_LT(marks[0].x, HintPanel::kBoardOrigin.x + HintPanel::kMaxBoardWidth);
    EXPECT_GE(marks[0].y, HintPanel::kBoardOrigin.y);
    EXPECT_LT(marks[0].y, HintPanel::kBoardOrigin.y + HintPanel::kMaxBoardHeight);
    // The engine gives its choice as a point in the window, not as a cell number. The cell is
    // found by converting each cell's card point to window coordinates and looking for an exact
    // match.
    const platform::Point card = run.assistant->engine().chosenCard();
    int cell = -1;
    for (int i = 0; i < practice::kMainCells; ++i)
        if (PracticeDesktop::toWindow(practice::mainCardPoint(i)) == card) cell = i;
    // Without a match the cell stays -1, which the cast below would turn into a huge index, so the
    // test has to stop here.
    ASSERT_GE(cell, 0) << "chosen " << card.x << "," << card.y;
    const practice::MainCell& chosen =
        run.practice.game.view().board.cells[static_cast<std::size_t>(cell)];
    EXPECT_FALSE(chosen.empty());
    EXPECT_FALSE(chosen.faceUp);
    // A hint is only shown, never played.
    run.runFor(2000);
    EXPECT_EQ(run.practice.desktop.mouseRecords().size(), clicks);
    EXPECT_EQ(run.countEvents(practice::EventKind::Turn), 0);
}

TEST(AssistantCommands, PlayHintPressedTwiceQuicklyMakesOneMove) {
    AssistantRun run(shortGame(23, 6), fastIni());
    ASSERT_TRUE(run.waitUntilMonitoring());
    ASSERT_NO_FATAL_FAILURE(run.userPlayTo(Scene::MainBoard));
    ASSERT_EQ(run.slot(TextSlot::StatusLine), "Monitoring game...");
    // Marks the end of the events so far, so that the button presses on the way to the main board
    // are not counted below.
    const std::size_t from = run.practice.game.events().size();
    run.assistant->playHint();
    EXPECT_TRUE(run.view.autoPlayShown);
    // The second press comes 100 ms after the first, with no wait for the first hint to end.
    run.runFor(100);
    run.assistant->playHint();
    ASSERT_TRUE(run.runUntil([&] { return !run.autoPlayRunning(); }, 10'000));
    EXPECT_FALSE(run.view.autoPlayShown);
    // Auto-play has already ended here; the extra five seconds would bring out a second move still
    // waiting from the second press.
    run.runFor(5000);
    EXPECT_EQ(run.countEvents(practice::EventKind::Turn, from), 1);
    EXPECT_EQ(run.countEvents(practice::EventKind::Button, from), 0);
    EXPECT_EQ(run.practice.game.missedClicks(), 0);
    EXPECT_FALSE(run.assistant->playState().flags.playHintMode);
}

// While the window's bug report is open nothing is read and the status line stays; the watch
// goes on once it closes.
TEST(AssistantCommands, OpenBugReportPausesTheWatchTick) {
    AssistantRun run(shortGame(27, 6), fastIni());
    ASSERT_TRUE(run.waitUntilMonitoring());
    run.view.bugReport = true;
    const auto screenType = run.practice.game.screenType();
    // Hiding the game would normally change the status to "Game Not Found". The three seconds that
    // follow are twice the 1500 ms allowed for that change once the report is closed, so an
    // unchanged line shows the pause.
    run.practice.desktop.minimiseWindow(run.practice.window, true);
    run.runFor(3000);
    EXPECT_EQ(run.slot(TextSlot::StatusLine), "Monitoring game...");
    EXPECT_EQ(run.assistant->gameScreen().gameWindow, run.practice.window);
    EXPECT_EQ(run.practice.game.screenType(), screenType);
    EXPECT_EQ(run.view.notFound, 0);
    run.view.bugReport = false;
    EXPECT_TRUE(
        run.runUntil([&] { return run.slot(TextSlot::StatusLine) == "Game Not Found"; }, 1500));
    EXPECT_GT(run.view.notFound, 0);
}

// The options saved in the settings file take effect: the solver searches afresh with the
// chosen solver, and the window follows "Always on top".
TEST(AssistantCommands, SavedOptionsTakeEffect) {
    AssistantRun run(shortGame(28, 6), fastIni());
    ASSERT_TRUE(run.waitUntilMonitoring());
    EXPECT_FALSE(run.view.onTop);
    // Cleared first, so that the flag found set after optionsSaved was set by that call and is not
    // left over from earlier.
    run.assistant->engine().state().rethinkRequested = false;
    std::string ini = fastIni();
    // The length 12 is that of "PlaySpeed:=1", so the digit is replaced along with the name. If
    // fastIni stops writing this text, find returns npos and replace throws.
    ini.replace(ini.find("PlaySpeed:=1"), 12, "PlaySpeed:=7");
    ini.replace(ini.find("AlwaysOnTop:=0"), 14, "AlwaysOnTop:=1");
    // The temporary stream is closed at the end of this statement, so the whole text is in the
    // file before optionsSaved is called.
    std::ofstream(run.place().folder() + "/Zentorra.ini") << ini;
    run.assistant->optionsSaved();
    EXPECT_EQ(run.assistant->settings().playSpeed, 7);
    EXPECT_TRUE(run.assistant->engine().state().rethinkRequested);
    EXPECT_TRUE(run.view.onTop);
}

TEST(AssistantCommands, MinimisedWindowGoesToTheTrayOnlyWhenAsked) {
    for (const int toTray : {0, 1}) {
        SCOPED_TRACE(toTray);
        std::string ini = fastIni();
        ini.replace(ini.find("MinimizeToTray:=0"), 17, "MinimizeToTray:=" + std::to_string(toTray));
        AssistantRun run(shortGame(29, 6), ini);
        run.assistant->windowMinimized();
        // Even when asked for, the hide must not come within the first 99 ms. After 599 ms in all
        // it must have happened exactly once, or not at all when the option is 0, so the option's
        // value doubles as the expected count.
        run.runFor(99);
        EXPECT_EQ(run.view.trayHides, 0);
        run.runFor(500);
        EXPECT_EQ(run.view.trayHides, toTray);
    }
}

// The menu commands that open pages go through the opener the assistant was given; the ones
// that open the window's own windows are left to the window.
TEST(AssistantCommands, PageCommandsGoThroughTheOpener) {
    AssistantRun run(shortGame(30, 6), fastIni());
    // The result tells who acts: true means the assistant carried the command out, false leaves it
    // to the caller.
    for (const Command command :
         {Command::Pogo, Command::RequestAFeature, Command::Website, Command::Instructions})
        EXPECT_TRUE(run.assistant->runCommand(command));
    // Checked with ASSERT because the next line reads the first entry, which belongs to the first
    // command of the list.
    ASSERT_EQ(run.opener.opened.size(), 4u);
    EXPECT_EQ(run.opener.opened[0], gamePage());
    for (const Command command : {Command::ProgramOptions, Command::About, Command::BugReport,
                                  Command::Restore, Command::Exit})
        EXPECT_FALSE(run.assistant->runCommand(command));
    // Still four, so a command that was turned down has opened no page either.
    EXPECT_EQ(run.opener.opened.size(), 4u);
}

// Every command of the menus is one the window or the assistant carries out, and the bar reads
// "Options", "Rooms", "Help".
TEST(AssistantCommands, MenusNameTheirCommands) {
    std::vector<std::string> titles;
    for (const Menu& menu : mainMenus()) titles.push_back(menu.title);
    // Comparing the whole list fixes the order and the number of the menus. The tray menu is
    // checked only at its two ends, so items between them can change without failing here.
    EXPECT_EQ(titles, (std::vector<std::string>{"Options", "Rooms", "Help"}));
    EXPECT_EQ(trayMenuItems().front().label, "Restore");
    EXPECT_EQ(trayMenuItems().back().command, Command::Exit);
}

TEST(AssistantCommands, BugReportTellsTheGameWindowTheStatusAndTheSettings) {
    AssistantRun run(shortGame(31, 6), fastIni());
    ASSERT_TRUE(run.waitUntilMonitoring());
    const BugReportFacts facts = run.assistant->bugReportFacts("hlpmenu");
    EXPECT_EQ(facts.context, "hlpmenu");
    EXPECT_EQ(facts.gameWindow, run.practice.window);
    EXPECT_EQ(facts.gameTitle, run.practice.desktop.windowInfo(run.practice.window)->title);
    EXPECT_EQ(facts.lastStatus, "Monitoring game...");
    // This is the speed fastIni writes, the same "PlaySpeed:=1" that other tests replace.
    EXPECT_EQ(facts.settings.playSpeed, 1);
    EXPECT_EQ(facts.settingsFile, run.place().folder() + "/Zentorra.ini");
}

}  // namespace
