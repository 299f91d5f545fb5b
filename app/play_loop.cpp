/*
 * Runs the main window's timed work: it watches the game, plays it step by step, shows hints and
 * keeps the game in front. Timers enter through onTimer(), which passes each id to its tick. A
 * play step reads the screen and asks the engine for actions; while the engine thinks, stepReady_
 * stays false and stepWaitTick() polls until it can finish the move and set the flag again. Runs
 * start and stop in toggleAutoPlay(), which ticks also call, so they test autoPlayRunning again
 * before arming a timer.
 */
#include <QCursor>

#include <utility>

#include "app/main_window.h"
#include "app/play_state.h"
#include "app/support/support_library.h"
#include "screen/mouse.h"

namespace brisquel {

namespace {

constexpr std::uint32_t kGuardHoldMs = 3000;
// Measured from guardAnchor in desktop coordinates; a larger move restarts the hold time.
constexpr float kGuardMoveLimit = 15.0f;
constexpr std::uint32_t kPlayHintLimitMs = 3000;
constexpr std::uint32_t kForegroundGraceMs = 3000;
// The status line while the game area is searched for. The lower-case form tells that the zoom
// reset of a newly found game window is still due, the capitalised one that it was done.
constexpr const char* kSearchingBeforeZoomReset = "searching for game area";
constexpr const char* kSearchingAfterZoomReset = "Searching for game area";

// A negative coordinate on either axis means no card was chosen: (0, 0) is a card, (-1, -1) is
// not.
bool hasCard(platform::Point p) {
    return p.x > -1 && p.y > -1;
}

}  // namespace

void MainWindow::onTimer(int id) {
    switch (id) {
        case kHideToTrayTimer:
            hideToTray();
            break;
        case kWatchTimer:
            watchTick();
            break;
        case kAutoPlayTimer:
            autoPlayTick();
            break;
        case kPlayTimeTimer:
            kill(kPlayTimeTimer);
            // The end of the play time does not break off a game. The run goes on until
            // autoPlayStep() finds the play-again mark with this setting off.
            settings_.alwaysPlayAgain = false;
            break;
        case kClockTimer:
            if (clockEnabled_) {
                const std::int64_t elapsed = host_.clock.calendarTime() - timeAutoPlayStart_;
                // Wraps the time into one day, also when the calendar clock was set back: -10
                // gives 86390, shown as 23:59:50, and 86405 gives 00:00:05.
                const std::int64_t seconds = ((elapsed % 86'400) + 86'400) % 86'400;
                char text[16];
                std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(seconds / 3600),
                              static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
                setSlotText(1, text, true);
            }
            break;
        case kClockEnableTimer:
            kill(kClockEnableTimer);
            clockEnabled_ = true;
            break;
        case kForegroundTimer:
            foregroundTick();
            break;
        case kHintWaitTimer:
            hintWaitTick();
            break;
        case kStepWaitTimer:
            stepWaitTick();
            break;
        default:
            break;
    }
}

void MainWindow::watchTick() {
    // Killed here and armed again at the end, so the 500 ms count from the end of the work. An
    // open bug report skips the work but not the arming, so watching resumes after it closes.
    kill(kWatchTimer);
    if (!bugReportOpen()) {
        if (gameScreen_.isReady() || gameScreen_.locateGameArea()) {
            monitorStep();
        } else if (!gameScreen_.hasGameWindow()) {
            setStatusLine("Game Not Found");
            waylandNotice_.gameNotFound(host_.desktop, place_, this);
        } else if (gameScreen_.noOneToOneZoom) {
            // No browser zoom shows the game pixel for pixel at this desktop scale.
            setStatusLine("Set scale 100% or 200%");
        } else {
            setStatusLine(gameScreen_.zoomResetPending ? kSearchingBeforeZoomReset
                                                       : kSearchingAfterZoomReset);
        }
    }
    arm(kWatchTimer, 500);
}

void MainWindow::monitorStep() {
    // During a run autoPlayStep() reads the screen and updates the statistics, so only the status
    // line is left to do here.
    if (!play_.flags.autoPlayRunning) {
        const std::string status = gameScreen_.readScreenStatus();
        updateStats(status);
        display_.setStatus(status);
        if (settings_.alwaysHint) display_.setHint(engine_.decideActions(status));
    }
    const std::string stall(gameScreen_.stallReason());
    if (engine_.thinking())
        setStatusLine("Thinking...");
    else if (play_.flags.autoPlayRunning)
        setStatusLine(stall.empty() ? "Playing..." : stall.c_str());
    else
        setStatusLine("Monitoring game...");
}

void MainWindow::toggleAutoPlay() {
    // Only a start needs the game area; a stop goes through even when the game is gone.
    if (!play_.flags.autoPlayRunning && !gameScreen_.locateGameArea()) return;
    play_.flags.autoPlayRunning = !play_.flags.autoPlayRunning;
    if (play_.flags.autoPlayRunning && !play_.flags.playHintMode) {
        const platform::Point p = host_.desktop.cursorPos();
        gameScreen_.mouse.moveMouseTo(p.x, p.y - 25);
    }
    // Hint mode lasts for one run and must be set again before the next.
    if (!play_.flags.autoPlayRunning) play_.flags.playHintMode = false;
    if (play_.flags.autoPlayRunning) {
        play_.guardRunStart = true;
        arm(kAutoPlayTimer, 500);
        armPlayTimeTimer();
        timeAutoPlayStart_ = host_.clock.calendarTime();
        arm(kClockTimer, 1000);
    } else {
        // kStepWaitTimer is not killed here: if the engine is still thinking, stepWaitTick() must
        // yet set stepReady_, or the next run would never take a step.
        kill(kAutoPlayTimer);
        kill(kPlayTimeTimer);
        kill(kClockTimer);
    }
    repairPlayAgain(settings_);
    if (play_.flags.autoPlayRunning) {
        if (!gameScreen_.isGameForeground()) gameScreen_.bringGameToFront();
        arm(kForegroundTimer, 500);
    } else {
        kill(kForegroundTimer);
    }
    showAutoPlayState(play_.flags.autoPlayRunning);
}

// The setting is an index into kPlayTimeHours, whose entries become milliseconds: 2 hours arm
// 7,200,000. The never-stop value kills the timer, and other values outside the table leave it as
// it is.
void MainWindow::armPlayTimeTimer() {
    const int playTime = settings_.playTime;
    if (playTime >= 0 && playTime < static_cast<int>(kPlayTimeHours.size()))
        arm(kPlayTimeTimer, kPlayTimeHours[static_cast<std::size_t>(playTime)] * 3'600'000u);
    else if (playTime == kPlayTimeNeverStop)
        kill(kPlayTimeTimer);
}

void MainWindow::autoPlayTick() {
    kill(kAutoPlayTimer);
    if (stepReady_) autoPlayStep();
    // The step above may already have ended the run; without the second test this toggle would try
    // to start a new one.
    if (!gameScreen_.hasGameWindow() && play_.flags.autoPlayRunning) toggleAutoPlay();
    // On a run's first tick the hold time starts now. The tick kept from an earlier run could be
    // old enough to stop this one at once.
    if (std::exchange(play_.guardRunStart, false)) play_.guardTick = host_.clock.tickCount();
    if (gameScreen_.mouse.isPrimaryButtonDown() && play_.flags.autoPlayRunning) {
        const platform::Point p = host_.desktop.cursorPos();
        // The anchor stays put during small moves, so slow drift adds up: 10 away from it keeps
        // the hold time running, 16 away moves the anchor and starts again.
        if (screen::pointDistance(play_.guardAnchor.x, play_.guardAnchor.y, p.x, p.y) >
            kGuardMoveLimit) {
            play_.guardAnchor = p;
            play_.guardTick = host_.clock.tickCount();
        }
        // Holding the primary button nearly still stops the run: a hold counted from tick 10000
        // ends it at the first tick from 13000 on. A hold on the auto-play button itself does not
        // count.
        if (host_.clock.tickCount() - play_.guardTick >= kGuardHoldMs && !cursorOnAutoPlayButton())
            toggleAutoPlay();
    } else {
        // While the button is up the start moves along, so a later press is counted from the last
        // tick that saw it up.
        play_.guardTick = host_.clock.tickCount();
    }
    if (play_.flags.autoPlayRunning) arm(kAutoPlayTimer, playSpeedPeriodMs(settings_.playSpeed));
}

void MainWindow::autoPlayStep() {
    const std::string status = gameScreen_.readScreenStatus();
    updateStats(status);
    display_.setStatus(status);
    // The length test must come first, as a short status has no character at this index.
    if (!settings_.alwaysPlayAgain && status.size() > kPlayAgainButtonAt &&
        status[kPlayAgainButtonAt] == 'X') {
        toggleAutoPlay();
        return;
    }
    // Cleared before the engine is asked: if it goes on thinking, later auto-play ticks skip the
    // step and do not ask again. The codes returned by then are dropped, and stepWaitTick() works
    // from the chosen card.
    stepReady_ = false;
    const std::vector<int> codes = engine_.decideActions(status);
    if (engine_.thinking()) {
        arm(kStepWaitTimer, 20);
        return;
    }
    gameScreen_.executeActions(codes, engine_.state().chosenCard, play_.flags, settings_);
    stepReady_ = true;
    // A hint run ends after the first step that had actions, or without any once 3000 ms have
    // passed since playHintTick.
    if (play_.flags.playHintMode) {
        if (!codes.empty())
            toggleAutoPlay();
        else if (host_.clock.tickCount() - play_.playHintTick >= kPlayHintLimitMs)
            toggleAutoPlay();
    }
}

void MainWindow::stepWaitTick() {
    // Returns without arming, so the polling relies on the timer repeating until it is killed
    // below.
    if (engine_.thinking()) return;
    kill(kStepWaitTimer);
    gameScreen_.readScreenStatus();
    if (hasCard(engine_.chosenCard())) {
        // The run may have been stopped while the engine was thinking; then the card is not
        // turned, but stepReady_ is still set for the next run.
        if (play_.flags.autoPlayRunning)
            gameScreen_.executeActions({kTurnChosenCard}, engine_.state().chosenCard, play_.flags,
                                       settings_);
        if (play_.flags.playHintMode) toggleAutoPlay();
    }
    stepReady_ = true;
    if (play_.flags.autoPlayRunning) arm(kAutoPlayTimer, playSpeedPeriodMs(settings_.playSpeed));
}

// Polls like stepWaitTick(), but only displays the chosen card and does not turn it.
void MainWindow::hintWaitTick() {
    if (engine_.thinking()) return;
    kill(kHintWaitTimer);
    const std::string status = gameScreen_.readScreenStatus();
    if (hasCard(engine_.chosenCard())) {
        display_.setStatus(status);
        display_.setHint({kTurnChosenCard});
    }
}

// Gives the user time before taking the foreground back. A tick that finds another window in front
// and no button held sets the grace flag and waits 3000 ms; a tick that finds the flag already set
// fetches the game and clears it.
void MainWindow::foregroundTick() {
    kill(kForegroundTimer);
    if (gameScreen_.isGameForeground() || gameScreen_.mouse.isPrimaryButtonDown()) {
        arm(kForegroundTimer, 500);
    } else if (play_.foregroundGrace) {
        gameScreen_.bringGameToFront();
        play_.foregroundGrace = false;
        arm(kForegroundTimer, 500);
    } else {
        play_.foregroundGrace = true;
        arm(kForegroundTimer, kForegroundGraceMs);
    }
}

bool MainWindow::bugReportOpen() {
    if (bugReporter_.isOpen()) return true;
    auto& desktop = host_.desktop;
    for (platform::WindowHandle w : desktop.topLevelWindows()) {
        const auto info = desktop.windowInfo(w);
        // Finds such a window even when bugReporter_ did not open it. Class and title must both
        // match, so renaming the dialog means changing these texts too.
        if (info && info->className == "libBRDlg" && info->title == "Send Bug Report") return true;
    }
    return false;
}

bool MainWindow::cursorOnAutoPlayButton() const {
    // The window under the pointer, not the button's rectangle: a window that covers the
    // button is not the button.
    return btnAutoPlay_.isVisible() &&
           host_.desktop.windowUnderPointer() ==
               static_cast<platform::WindowHandle>(btnAutoPlay_.winId());
}

}  // namespace brisquel
