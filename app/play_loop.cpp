#include <QCursor>

#include <utility>

#include "app/main_window.h"
#include "app/play_state.h"
#include "app/support/support_library.h"
#include "screen/mouse.h"

namespace brisquel {

namespace {

constexpr std::uint32_t kGuardHoldMs = 3000;
constexpr float kGuardMoveLimit = 15.0f;
constexpr std::uint32_t kPlayHintLimitMs = 3000;
constexpr std::uint32_t kForegroundGraceMs = 3000;
// The status line while the game area is searched for. The lower-case form tells that the zoom
// reset of a newly found game window is still due, the capitalised one that it was done.
constexpr const char* kSearchingBeforeZoomReset = "searching for game area";
constexpr const char* kSearchingAfterZoomReset = "Searching for game area";

bool hasCard(platform::Point p) {
    return p.x > -1 && p.y > -1;
}

}  // namespace

void MainWindow::OnTimer(int id) {
    switch (id) {
        case kHideToTrayTimer:
            hideToTray();
            break;
        case kWatchTimer:
            WatchTick();
            break;
        case kAutoPlayTimer:
            AutoPlayTick();
            break;
        case kPlayTimeTimer:
            kill(kPlayTimeTimer);
            settings_.AlwaysPlayAgain = false;
            break;
        case kClockTimer:
            if (clockEnabled_) {
                const std::int64_t elapsed = host_.clock.calendarTime() - timeAutoPlayStart_;
                const std::int64_t seconds = ((elapsed % 86'400) + 86'400) % 86'400;
                char text[16];
                std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(seconds / 3600),
                              static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
                SetSlotText(1, text, true);
            }
            break;
        case kClockEnableTimer:
            kill(kClockEnableTimer);
            clockEnabled_ = true;
            break;
        case kForegroundTimer:
            ForegroundTick();
            break;
        case kHintWaitTimer:
            HintWaitTick();
            break;
        case kStepWaitTimer:
            StepWaitTick();
            break;
        default:
            break;
    }
}

void MainWindow::WatchTick() {
    kill(kWatchTimer);
    if (!bugReportOpen()) {
        if (gameScreen_.isReady() || gameScreen_.locateGameArea()) {
            MonitorStep();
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

void MainWindow::MonitorStep() {
    if (!play_.flags.autoPlayRunning) {
        const std::string status = gameScreen_.readScreenStatus();
        UpdateStats(status);
        display_.SetStatus(status);
        if (settings_.AlwaysHint) display_.SetHint(engine_.decideActions(status));
    }
    if (engine_.thinking())
        setStatusLine("Thinking...");
    else if (play_.flags.autoPlayRunning)
        setStatusLine("Playing...");
    else
        setStatusLine("Monitoring game...");
}

void MainWindow::ToggleAutoPlay() {
    if (!play_.flags.autoPlayRunning && !gameScreen_.locateGameArea()) return;
    play_.flags.autoPlayRunning = !play_.flags.autoPlayRunning;
    if (play_.flags.autoPlayRunning && !play_.flags.playHintMode) {
        const platform::Point p = host_.desktop.cursorPos();
        gameScreen_.mouse.moveMouseTo(p.x, p.y - 25);
    }
    if (!play_.flags.autoPlayRunning) play_.flags.playHintMode = false;
    if (play_.flags.autoPlayRunning) {
        play_.guardRunStart = true;
        arm(kAutoPlayTimer, 500);
        ArmPlayTimeTimer();
        timeAutoPlayStart_ = host_.clock.calendarTime();
        arm(kClockTimer, 1000);
    } else {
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
    ShowAutoPlayState(play_.flags.autoPlayRunning);
}

void MainWindow::ArmPlayTimeTimer() {
    const int playTime = settings_.PlayTime;
    if (playTime >= 0 && playTime < static_cast<int>(kPlayTimeHours.size()))
        arm(kPlayTimeTimer, kPlayTimeHours[static_cast<std::size_t>(playTime)] * 3'600'000u);
    else if (playTime == kPlayTimeNeverStop)
        kill(kPlayTimeTimer);
}

void MainWindow::AutoPlayTick() {
    kill(kAutoPlayTimer);
    if (stepReady_) AutoPlayStep();
    if (!gameScreen_.hasGameWindow() && play_.flags.autoPlayRunning) ToggleAutoPlay();
    if (std::exchange(play_.guardRunStart, false)) play_.guardTick = host_.clock.tickCount();
    if (gameScreen_.mouse.isPrimaryButtonDown() && play_.flags.autoPlayRunning) {
        const platform::Point p = host_.desktop.cursorPos();
        if (screen::pointDistance(play_.guardAnchor.x, play_.guardAnchor.y, p.x, p.y) >
            kGuardMoveLimit) {
            play_.guardAnchor = p;
            play_.guardTick = host_.clock.tickCount();
        }
        if (host_.clock.tickCount() - play_.guardTick >= kGuardHoldMs && !cursorOnAutoPlayButton())
            ToggleAutoPlay();
    } else {
        play_.guardTick = host_.clock.tickCount();
    }
    if (play_.flags.autoPlayRunning) arm(kAutoPlayTimer, playSpeedPeriodMs(settings_.PlaySpeed));
}

void MainWindow::AutoPlayStep() {
    const std::string status = gameScreen_.readScreenStatus();
    UpdateStats(status);
    display_.SetStatus(status);
    if (!settings_.AlwaysPlayAgain && status.size() > kPlayAgainButtonAt &&
        status[kPlayAgainButtonAt] == 'X') {
        ToggleAutoPlay();
        return;
    }
    stepReady_ = false;
    const std::vector<int> codes = engine_.decideActions(status);
    if (engine_.thinking()) {
        arm(kStepWaitTimer, 20);
        return;
    }
    gameScreen_.executeActions(codes, engine_.state().chosenCard, play_.flags, settings_);
    stepReady_ = true;
    if (play_.flags.playHintMode) {
        if (!codes.empty())
            ToggleAutoPlay();
        else if (host_.clock.tickCount() - play_.playHintTick >= kPlayHintLimitMs)
            ToggleAutoPlay();
    }
}

void MainWindow::StepWaitTick() {
    if (engine_.thinking()) return;
    kill(kStepWaitTimer);
    gameScreen_.readScreenStatus();
    if (hasCard(engine_.chosenCard())) {
        if (play_.flags.autoPlayRunning)
            gameScreen_.executeActions({kTurnChosenCard}, engine_.state().chosenCard, play_.flags,
                                       settings_);
        if (play_.flags.playHintMode) ToggleAutoPlay();
    }
    stepReady_ = true;
    if (play_.flags.autoPlayRunning) arm(kAutoPlayTimer, playSpeedPeriodMs(settings_.PlaySpeed));
}

void MainWindow::HintWaitTick() {
    if (engine_.thinking()) return;
    kill(kHintWaitTimer);
    const std::string status = gameScreen_.readScreenStatus();
    if (hasCard(engine_.chosenCard())) {
        display_.SetStatus(status);
        display_.SetHint({kTurnChosenCard});
    }
}

void MainWindow::ForegroundTick() {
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
