#pragma once

#include <QIcon>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/play_state.h"
#include "app/wayland_notice.h"
#include "engine/engine.h"
#include "platform/timers.h"
#include "screen/game_screen.h"
#include "ui/skin_dialog.h"
#include "ui/tovin_display.h"

class QMenu;
class QMenuBar;
class QSystemTrayIcon;
class QTimer;

namespace brisquel {

class StatusBarTicker;

// The main window: the skinned dialog that owns the solver, the screen reading and the display
// panel, runs the timer-driven play loop and answers the user's commands.
class CBaseTemplateDlg : public CSkinDialog {
    Q_OBJECT

  public:
    static constexpr const char* kCaption = "Brisquel 3.2 - Pogo version";
    static constexpr int kSkinId = 156;
    static constexpr int kIconId = 128;
    static constexpr int kCollapseOffset = 232;
    // What exec() returns when its loop was ended by anything but the window's own end.
    static constexpr int kEndedFromOutside = -1;

    // The timers run on `timers` when given (tests give virtual time), else on Qt's loop.
    explicit CBaseTemplateDlg(platform::TimerHost* timers = nullptr, QWidget* parent = nullptr);
    ~CBaseTemplateDlg() override;

    bool OnInitDialog() override;
    // Runs the window until it is ended, also while it is hidden in the notification area;
    // returns the window's result, or kEndedFromOutside.
    int exec() override;

    // --- play loop ---
    void OnTimer(int id);
    void ToggleAutoPlay();
    void ArmPlayTimeTimer();
    void WatchTick();
    void MonitorStep();
    void AutoPlayTick();
    void AutoPlayStep();
    void StepWaitTick();
    void HintWaitTick();
    void ForegroundTick();

    // --- status line and statistics ---
    void UpdateStats(std::string status);

    // --- commands ---
    void OnShowHint();
    void OnPlayHint();
    void OnCollapse();
    void OnOptions();
    void OnRestore();
    void OnAbout();
    void OnPogo();
    void OnBugReport();
    void OnTrayDoubleClick();
    void OnTrayContextMenu(QPoint cursor);

    // The game this window reads and plays; the solver and the screen reading work on it.
    GameState m_game;
    Engine m_engine{m_game};
    screen::GameScreen m_gameScreen{m_game};
    PlayState m_play;
    TovinDisplay m_display;
    WaylandNotice m_waylandNotice;
    QIcon m_hIcon;
    bool m_bClockEnabled = false;
    bool m_bStepReady = true;
    // Calendar seconds at which auto-play was last started.
    std::int64_t m_timeAutoPlayStart = 0;

    CBitmapBtn& autoPlayButton() { return m_btnAutoPlay; }
    CBitmapBtn& showHintButton() { return m_btnShowHint; }
    CBitmapBtn& playHintButton() { return m_btnPlayHint; }
    CBitmapBtn& collapseButton() { return m_btnCollapse; }
    bool isExpanded() const { return m_bExpanded; }
    QSystemTrayIcon* trayIcon() const { return m_trayIcon; }
    QMenuBar* menuBar() const { return m_menuBar; }
    QMenu* trayMenu() const { return m_trayMenu; }
    StatusBarTicker* ticker() const { return m_ticker.get(); }

  protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void arm(int id, std::uint32_t ms);
    void kill(int id);
    void setStatusLine(const char* text);
    void applyTopmost();
    void buildMenus();
    void layoutControls();
    void startTicker();
    void hideToTray();
    void removeTrayIcon();
    void checkTrayStillThere();
    bool bugReportOpen();
    bool cursorOnAutoPlayButton() const;

    std::unique_ptr<platform::TimerHost> m_ownTimers;
    platform::TimerHost* m_timers = nullptr;
    QWidget* m_tickerPlace = nullptr;
    QMenuBar* m_menuBar = nullptr;
    QMenu* m_trayMenu = nullptr;
    QSystemTrayIcon* m_trayIcon = nullptr;
    bool m_bInTray = false;
    QTimer* m_trayWatch = nullptr;
    std::unique_ptr<StatusBarTicker> m_ticker;
};

}  // namespace brisquel
