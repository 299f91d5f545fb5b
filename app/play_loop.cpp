#include <QCursor>

#include <utility>

#include "app/base_template_dlg.h"
#include "app/play_state.h"
#include "app/support/support_library.h"
#include "platform/context.h"
#include "screen/mouse.h"
#include "settings/settings.h"

namespace brisquel {

namespace {

constexpr std::uint32_t kGuardHoldMs = 3000;
constexpr float kGuardMoveLimit = 15.0f;
constexpr std::uint32_t kPlayHintLimitMs = 3000;
constexpr std::uint32_t kForegroundGraceMs = 3000;

std::uint32_t now() {
    return platform::currentClock().tickCount();
}

std::uint32_t stepPeriod() {
    return static_cast<std::uint32_t>(settings.PlaySpeed) * 301u;
}

bool hasCard(platform::Point p) {
    return p.x > -1 && p.y > -1;
}

}  // namespace

void CBaseTemplateDlg::OnTimer(int id) {
    switch (id) {
        case IDT_HIDE_TO_TRAY:
            hideToTray();
            break;
        case IDT_WATCH:
            WatchTick();
            break;
        case IDT_AUTOPLAY:
            AutoPlayTick();
            break;
        case IDT_PLAY_TIME:
            kill(IDT_PLAY_TIME);
            settings.AlwaysPlayAgain = false;
            break;
        case IDT_CLOCK:
            if (m_bClockEnabled) {
                const std::int64_t elapsed =
                    platform::currentClock().calendarTime() - m_timeAutoPlayStart;
                const std::int64_t seconds = ((elapsed % 86'400) + 86'400) % 86'400;
                char text[16];
                std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(seconds / 3600),
                              static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
                SetSlotText(1, text, true);
            }
            break;
        case IDT_CLOCK_ENABLE:
            kill(IDT_CLOCK_ENABLE);
            m_bClockEnabled = true;
            break;
        case IDT_FOREGROUND:
            ForegroundTick();
            break;
        case IDT_HINT_WAIT:
            HintWaitTick();
            break;
        case IDT_STEP_WAIT:
            StepWaitTick();
            break;
        default:
            break;
    }
}

void CBaseTemplateDlg::WatchTick() {
    kill(IDT_WATCH);
    if (!bugReportOpen()) {
        if (m_gameScreen.isReady() || m_gameScreen.locateGameArea()) {
            MonitorStep();
        } else if (!m_gameScreen.hasGameWindow()) {
            setStatusLine("Game Not Found");
            m_waylandNotice.gameNotFound(this);
        } else if (m_gameScreen.noOneToOneZoom) {
            // No browser zoom shows the game pixel for pixel at this desktop scale.
            setStatusLine("Set scale 100% or 200%");
        } else {
            setStatusLine(m_gameScreen.zoomResetPending ? "searching for game area"
                                                        : "Searching for game area");
        }
    }
    arm(IDT_WATCH, 500);
}

void CBaseTemplateDlg::MonitorStep() {
    if (!m_play.flags.autoPlayRunning) {
        const std::string status = m_gameScreen.readScreenStatus();
        UpdateStats(status);
        m_display.SetStatus(status);
        if (settings.AlwaysHint) m_display.SetHint(m_engine.decideActions(status));
    }
    if (m_engine.thinking())
        setStatusLine("Thinking...");
    else if (m_play.flags.autoPlayRunning)
        setStatusLine("Playing...");
    else
        setStatusLine("Monitoring game...");
}

void CBaseTemplateDlg::ToggleAutoPlay() {
    if (!m_play.flags.autoPlayRunning && !m_gameScreen.locateGameArea()) return;
    m_play.flags.autoPlayRunning = !m_play.flags.autoPlayRunning;
    if (m_play.flags.autoPlayRunning && !m_play.flags.playHintMode) {
        const platform::Point p = platform::currentDesktop().cursorPos();
        screen::moveMouseTo(p.x, p.y - 25);
    }
    if (!m_play.flags.autoPlayRunning) m_play.flags.playHintMode = false;
    if (m_play.flags.autoPlayRunning) {
        m_play.guardRunStart = true;
        arm(IDT_AUTOPLAY, 500);
        ArmPlayTimeTimer();
        m_timeAutoPlayStart = platform::currentClock().calendarTime();
        arm(IDT_CLOCK, 1000);
    } else {
        kill(IDT_AUTOPLAY);
        kill(IDT_PLAY_TIME);
        kill(IDT_CLOCK);
    }
    if (settings.PlayTime < 6 && !settings.AlwaysPlayAgain) settings.AlwaysPlayAgain = true;
    if (m_play.flags.autoPlayRunning) {
        if (!m_gameScreen.isGameForeground()) m_gameScreen.bringGameToFront();
        arm(IDT_FOREGROUND, 500);
    } else {
        kill(IDT_FOREGROUND);
    }
    ShowAutoPlayState(m_play.flags.autoPlayRunning);
}

void CBaseTemplateDlg::ArmPlayTimeTimer() {
    static constexpr std::uint32_t kHours[] = {1, 2, 4, 8, 16, 24};
    if (settings.PlayTime >= 0 && settings.PlayTime <= 5)
        arm(IDT_PLAY_TIME, kHours[settings.PlayTime] * 3'600'000u);
    else if (settings.PlayTime == 6)
        kill(IDT_PLAY_TIME);
}

void CBaseTemplateDlg::AutoPlayTick() {
    kill(IDT_AUTOPLAY);
    if (m_bStepReady) AutoPlayStep();
    if (!m_gameScreen.hasGameWindow() && m_play.flags.autoPlayRunning) ToggleAutoPlay();
    if (std::exchange(m_play.guardRunStart, false)) m_play.guardTick = now();
    if (screen::isPrimaryButtonDown() && m_play.flags.autoPlayRunning) {
        const platform::Point p = platform::currentDesktop().cursorPos();
        if (screen::pointDistance(m_play.guardAnchor.x, m_play.guardAnchor.y, p.x, p.y) >
            kGuardMoveLimit) {
            m_play.guardAnchor = p;
            m_play.guardTick = now();
        }
        if (now() - m_play.guardTick >= kGuardHoldMs && !cursorOnAutoPlayButton()) ToggleAutoPlay();
    } else {
        m_play.guardTick = now();
    }
    if (m_play.flags.autoPlayRunning) arm(IDT_AUTOPLAY, stepPeriod());
}

void CBaseTemplateDlg::AutoPlayStep() {
    const std::string status = m_gameScreen.readScreenStatus();
    UpdateStats(status);
    m_display.SetStatus(status);
    if (!settings.AlwaysPlayAgain && status.size() > 7 && status[7] == 'X') {
        ToggleAutoPlay();
        return;
    }
    m_bStepReady = false;
    const std::vector<int> codes = m_engine.decideActions(status);
    if (m_engine.thinking()) {
        arm(IDT_STEP_WAIT, 20);
        return;
    }
    m_gameScreen.executeActions(codes, m_engine.state().chosenCard, m_play.flags);
    m_bStepReady = true;
    if (m_play.flags.playHintMode) {
        if (!codes.empty())
            ToggleAutoPlay();
        else if (now() - m_play.playHintTick >= kPlayHintLimitMs)
            ToggleAutoPlay();
    }
}

void CBaseTemplateDlg::StepWaitTick() {
    if (m_engine.thinking()) return;
    kill(IDT_STEP_WAIT);
    m_gameScreen.readScreenStatus();
    if (hasCard(m_engine.chosenCard())) {
        if (m_play.flags.autoPlayRunning)
            m_gameScreen.executeActions({kTurnChosenCard}, m_engine.state().chosenCard,
                                        m_play.flags);
        if (m_play.flags.playHintMode) ToggleAutoPlay();
    }
    m_bStepReady = true;
    if (m_play.flags.autoPlayRunning) arm(IDT_AUTOPLAY, stepPeriod());
}

void CBaseTemplateDlg::HintWaitTick() {
    if (m_engine.thinking()) return;
    kill(IDT_HINT_WAIT);
    const std::string status = m_gameScreen.readScreenStatus();
    if (hasCard(m_engine.chosenCard())) {
        m_display.SetStatus(status);
        m_display.SetHint({kTurnChosenCard});
    }
}

void CBaseTemplateDlg::ForegroundTick() {
    kill(IDT_FOREGROUND);
    if (m_gameScreen.isGameForeground() || screen::isPrimaryButtonDown()) {
        arm(IDT_FOREGROUND, 500);
    } else if (m_play.foregroundGrace) {
        m_gameScreen.bringGameToFront();
        m_play.foregroundGrace = false;
        arm(IDT_FOREGROUND, 500);
    } else {
        m_play.foregroundGrace = true;
        arm(IDT_FOREGROUND, kForegroundGraceMs);
    }
}

bool CBaseTemplateDlg::bugReportOpen() {
    if (BugReportWindowOpen()) return true;
    auto& desktop = platform::currentDesktop();
    for (platform::WindowHandle w : desktop.topLevelWindows()) {
        const auto info = desktop.windowInfo(w);
        if (info && info->className == "libBRDlg" && info->title == "Send Bug Report") return true;
    }
    return false;
}

bool CBaseTemplateDlg::cursorOnAutoPlayButton() const {
    // The window under the pointer, not the button's rectangle: a window that covers the
    // button is not the button.
    return m_btnAutoPlay.isVisible() &&
           platform::currentDesktop().windowUnderPointer() ==
               static_cast<platform::WindowHandle>(m_btnAutoPlay.winId());
}

}  // namespace brisquel
