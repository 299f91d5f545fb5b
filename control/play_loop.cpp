/*
 * Drives monitoring and auto-play from window timers, which onTimer routes by id. The watch tick
 * finds the game area and, while auto-play is off, reads the screen for the statistics and the
 * hint. toggleAutoPlay starts and stops a run, in which autoPlayTick reads the screen, asks the
 * engine for actions and carries them out. If the engine is still thinking, stepReady_ stays false
 * and stepWaitTick finishes the step later. Both ticks check autoPlayRunning again after their
 * work, since that work may have ended the run.
 */
#include <cstdio>
#include <utility>

#include "control/assistant.h"
#include "screen/mouse.h"

namespace brisquel {

namespace {

constexpr std::uint32_t kFirstAutoPlayTickMs = 500;
constexpr std::uint32_t kClockPeriodMs = 1000;
constexpr std::uint32_t kForegroundPeriodMs = 500;
constexpr std::uint32_t kStepWaitMs = 20;
constexpr std::uint32_t kGuardHoldMs = 3000;
constexpr float kGuardMoveLimit = 15.0f;
constexpr std::uint32_t kPlayHintLimitMs = 3000;
constexpr std::uint32_t kForegroundGraceMs = 3000;
constexpr std::uint32_t kMsPerHour = 3'600'000;
// Auto-play lifts the pointer this far before its first click, off whatever it rested on.
constexpr int kPointerLift = 25;
// The status line while the game area is searched for. The lower-case form tells that the zoom
// reset of a newly found game window is still due, the capitalised one that it was done.
constexpr const char* kSearchingBeforeZoomReset = "searching for game area";
constexpr const char* kSearchingAfterZoomReset = "Searching for game area";

// Coordinates start at 0, so {0, 0} is a card, while -1 in either one means that none was chosen.
bool hasCard(platform::Point p) {
    return p.x > -1 && p.y > -1;
}

}  // namespace

void Assistant::onTimer(int id) {
    switch (id) {
        case kHideToTrayTimer:
            kill(kHideToTrayTimer);
            view_.hideToTray();
            break;
        case kWatchTimer:
            watchTick();
            break;
        case kAutoPlayTimer:
            autoPlayTick();
            break;
        case kPlayTimeTimer:
            kill(kPlayTimeTimer);
            // The run does not stop here: autoPlayStep ends it at the next screen that offers the
            // play-again button, so a game in progress is played out.
            settings_.alwaysPlayAgain = false;
            break;
        case kClockTimer:
            // Ticks skipped while the clock is disabled lose no time, because the text is worked
            // out from the start time and not by counting ticks.
            if (clockEnabled_) showElapsedTime();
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

void Assistant::showElapsedTime() {
    const std::int64_t elapsed = host_.clock.calendarTime() - timeAutoPlayStart_;
    // Wraps at one day and stays non-negative if the calendar clock is set back: 90,061 s leaves
    // 3,661 and shows 01:01:01, while -5 s becomes 86,395 and shows 23:59:55.
    const std::int64_t seconds = ((elapsed % 86'400) + 86'400) % 86'400;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(seconds / 3600),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    show(TextSlot::ElapsedTime, text);
}

void Assistant::watchTick() {
    kill(kWatchTimer);
    if (!bugReportOpen()) {
        // The area is searched for only when the screen is not ready. The branches below then tell
        // why the search failed, the missing window first.
        if (gameScreen_.isReady() || gameScreen_.locateGameArea()) {
            monitorStep();
        } else if (!gameScreen_.hasGameWindow()) {
            show(TextSlot::StatusLine, "Game Not Found");
            view_.gameNotFound();
        } else if (gameScreen_.noOneToOneZoom()) {
            // No browser zoom shows the game pixel for pixel at this desktop scale.
            show(TextSlot::StatusLine, "Set scale 100% or 200%");
        } else {
            show(TextSlot::StatusLine, gameScreen_.zoomResetPending() ? kSearchingBeforeZoomReset
                                                                      : kSearchingAfterZoomReset);
        }
    }
    arm(kWatchTimer, kWatchPeriodMs);
}

void Assistant::monitorStep() {
    // During auto-play the step reads the screen and updates the statistics itself, so the watch
    // tick only refreshes the status line.
    if (!play_.flags.autoPlayRunning) {
        const std::string status = gameScreen_.readScreenStatus();
        updateStats(status);
        panel_.setStatus(status);
        if (settings_.alwaysHint) panel_.setHint(engine_.decideActions(status));
        view_.panelChanged();
    }
    const std::string stall(gameScreen_.stallReason());
    if (engine_.thinking())
        show(TextSlot::StatusLine, "Thinking...");
    else if (play_.flags.autoPlayRunning)
        show(TextSlot::StatusLine, stall.empty() ? "Playing..." : stall);
    else
        show(TextSlot::StatusLine, "Monitoring game...");
}

void Assistant::toggleAutoPlay() {
    // Only a start can be refused for want of a game area; a stop goes through even when the game
    // has vanished.
    if (!play_.flags.autoPlayRunning && !gameScreen_.locateGameArea()) return;
    play_.flags.autoPlayRunning = !play_.flags.autoPlayRunning;
    if (play_.flags.autoPlayRunning && !play_.flags.playHintMode) {
        const platform::Point p = host_.desktop.cursorPos();
        gameScreen_.mouse.moveMouseTo(p.x, p.y - kPointerLift);
    }
    // Hint mode lasts for one run, so a stop clears it and the next start is not cut short after a
    // single step.
    if (!play_.flags.autoPlayRunning) play_.flags.playHintMode = false;
    if (play_.flags.autoPlayRunning) {
        play_.guardRunStart = true;
        arm(kAutoPlayTimer, kFirstAutoPlayTickMs);
        armPlayTimeTimer();
        timeAutoPlayStart_ = host_.clock.calendarTime();
        arm(kClockTimer, kClockPeriodMs);
    } else {
        kill(kAutoPlayTimer);
        kill(kPlayTimeTimer);
        kill(kClockTimer);
    }
    repairPlayAgain(settings_);
    if (play_.flags.autoPlayRunning) {
        if (!gameScreen_.isGameForeground()) gameScreen_.bringGameToFront();
        arm(kForegroundTimer, kForegroundPeriodMs);
    } else {
        kill(kForegroundTimer);
    }
    view_.showAutoPlayState(play_.flags.autoPlayRunning);
}

// Turns the chosen index into a period: an entry of 2 hours gives 2 * 3,600,000 = 7,200,000 ms. An
// index outside the table other than kPlayTimeNeverStop leaves the timer as it was.
void Assistant::armPlayTimeTimer() {
    const int playTime = settings_.playTime;
    if (playTime >= 0 && playTime < static_cast<int>(kPlayTimeHours.size()))
        arm(kPlayTimeTimer, kPlayTimeHours[static_cast<std::size_t>(playTime)] * kMsPerHour);
    else if (playTime == kPlayTimeNeverStop)
        kill(kPlayTimeTimer);
}

void Assistant::autoPlayTick() {
    kill(kAutoPlayTimer);
    if (stepReady_) autoPlayStep();
    if (!gameScreen_.hasGameWindow() && play_.flags.autoPlayRunning) toggleAutoPlay();
    // Clears the mark as it reads it, so only the first tick of a run restarts the hold time and a
    // value left from an earlier run cannot stop this one.
    if (std::exchange(play_.guardRunStart, false)) play_.guardTick = host_.clock.tickCount();
    if (gameScreen_.mouse.isPrimaryButtonDown() && play_.flags.autoPlayRunning) {
        const platform::Point p = host_.desktop.cursorPos();
        // Holding the primary button nearly still stops auto-play. A move of 20 pixels from the
        // anchor sets a new anchor and restarts the 3,000 ms; a move of 10 lets the time run on.
        if (screen::pointDistance(play_.guardAnchor.x, play_.guardAnchor.y, p.x, p.y) >
            kGuardMoveLimit) {
            play_.guardAnchor = p;
            play_.guardTick = host_.clock.tickCount();
        }
        if (host_.clock.tickCount() - play_.guardTick >= kGuardHoldMs && !cursorOnAutoPlayButton())
            toggleAutoPlay();
    } else {
        play_.guardTick = host_.clock.tickCount();
    }
    // Checked last, because the step, a lost window or the guard may have stopped the run, and
    // arming then would bring back the timer that toggleAutoPlay killed.
    if (play_.flags.autoPlayRunning) arm(kAutoPlayTimer, playSpeedPeriodMs(settings_.playSpeed));
}

void Assistant::autoPlayStep() {
    const std::string status = gameScreen_.readScreenStatus();
    // Comes before the stop check below, so the end screen that finishes the run still reaches the
    // statistics.
    updateStats(status);
    showPanel(status);
    if (!settings_.alwaysPlayAgain && status.size() > kPlayAgainButtonAt &&
        status[kPlayAgainButtonAt] == 'X') {
        toggleAutoPlay();
        return;
    }
    // While this is false, autoPlayTick starts no second step but still watches the window and the
    // mouse guard. It stays false on the early return below until stepWaitTick sets it.
    stepReady_ = false;
    const std::vector<int> codes = engine_.decideActions(status);
    if (engine_.thinking()) {
        arm(kStepWaitTimer, kStepWaitMs);
        return;
    }
    gameScreen_.executeActions(codes, engine_.state().chosenCard, play_.flags, settings_);
    stepReady_ = true;
    // A hint run ends after the first step that had actions, or once 3,000 ms have passed since
    // playHintTick without one.
    if (play_.flags.playHintMode) {
        if (!codes.empty())
            toggleAutoPlay();
        else if (host_.clock.tickCount() - play_.playHintTick >= kPlayHintLimitMs)
            toggleAutoPlay();
    }
}

void Assistant::stepWaitTick() {
    // The timer is left running, so the engine is asked again on the next tick.
    if (engine_.thinking()) return;
    kill(kStepWaitTimer);
    gameScreen_.readScreenStatus();
    if (hasCard(engine_.chosenCard())) {
        // Auto-play may have been stopped while the engine was thinking; the chosen card is then
        // not turned.
        if (play_.flags.autoPlayRunning)
            gameScreen_.executeActions({kTurnChosenCard}, engine_.state().chosenCard, play_.flags,
                                       settings_);
        if (play_.flags.playHintMode) toggleAutoPlay();
    }
    // Set even when no card was chosen or the run has ended; otherwise autoPlayTick would skip the
    // steps of the next run as well.
    stepReady_ = true;
    if (play_.flags.autoPlayRunning) arm(kAutoPlayTimer, playSpeedPeriodMs(settings_.playSpeed));
}

void Assistant::hintWaitTick() {
    if (engine_.thinking()) return;
    kill(kHintWaitTimer);
    const std::string status = gameScreen_.readScreenStatus();
    if (hasCard(engine_.chosenCard())) {
        panel_.setStatus(status);
        // The chosen card is only shown on the panel; unlike stepWaitTick, nothing is executed in
        // the game.
        panel_.setHint({kTurnChosenCard});
        view_.panelChanged();
    }
}

// Brings the game back to the front in two stages. A tick that finds another window there sets
// foregroundGrace and waits 3,000 ms; one that finds the grace already set raises the game and
// clears it. A held primary button puts this off, so a drag elsewhere is not interrupted.
void Assistant::foregroundTick() {
    kill(kForegroundTimer);
    if (gameScreen_.isGameForeground() || gameScreen_.mouse.isPrimaryButtonDown()) {
        arm(kForegroundTimer, kForegroundPeriodMs);
    } else if (play_.foregroundGrace) {
        gameScreen_.bringGameToFront();
        play_.foregroundGrace = false;
        arm(kForegroundTimer, kForegroundPeriodMs);
    } else {
        play_.foregroundGrace = true;
        arm(kForegroundTimer, kForegroundGraceMs);
    }
}

}  // namespace brisquel
