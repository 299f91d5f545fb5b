#pragma once

#include <QIcon>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/play_state.h"
#include "app/qt_timer_host.h"
#include "app/support/support_library.h"
#include "app/wayland_notice.h"
#include "engine/engine.h"
#include "platform/host.h"
#include "platform/timers.h"
#include "resources/program_caption.h"
#include "screen/game_screen.h"
#include "settings/program_path.h"
#include "settings/settings.h"
#include "ui/dialogs/sound_icons.h"
#include "ui/hint_display.h"
#include "ui/links/link_opener.h"
#include "ui/skin_dialog.h"

class QMenu;
class QMenuBar;
class QSystemTrayIcon;
class QTimer;

namespace brisquel {

class StatusBarTicker;

// The main window: the skinned dialog that owns the solver, the screen reading and the display
// panel, runs the timer-driven play loop and answers the user's commands.
class MainWindow : public CSkinDialog {
    Q_OBJECT

  public:
    static constexpr const char* kCaption = resources::kProgramCaption;
    static constexpr int kSkinId = 156;
    static constexpr int kIconId = 128;
    static constexpr int kCollapseOffset = 232;
    // What exec() returns when its loop was ended by anything but the window's own end.
    static constexpr int kEndedFromOutside = -1;

    // Reads and plays the game on the desktop of `host`, with its clock and pump; the host's
    // parts outlive the window. The settings file, the sounds and the user guide are looked for
    // at `place`. The timers run on `timers` when given (tests give virtual time), else on Qt's
    // loop; links open through `links` when given (tests record them), else with the desktop's
    // handler.
    MainWindow(const platform::Host& host, ProgramPlace place,
               platform::TimerHost* timers = nullptr, LinkOpener* links = nullptr,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    bool onInitDialog() override;
    // Runs the window until it is ended, also while it is hidden in the notification area;
    // returns the window's result, or kEndedFromOutside.
    int exec() override;

    // --- play loop ---
    void onTimer(int id);
    void toggleAutoPlay();
    void armPlayTimeTimer();
    void watchTick();
    void monitorStep();
    void autoPlayTick();
    void autoPlayStep();
    void stepWaitTick();
    void hintWaitTick();
    void foregroundTick();

    // --- status line and statistics ---
    void updateStats(std::string status);

    // --- commands ---
    void onShowHint();
    void onPlayHint();
    void onCollapse();
    void onOptions();
    void onRestore();
    void onAbout();
    void onPogo();
    void onBugReport();
    void onTrayDoubleClick();
    void onTrayContextMenu(QPoint cursor);

    // What the play loop, the commands and the tests look at.
    Settings& settings() { return settings_; }
    GameState& game() { return game_; }
    Engine& engine() { return engine_; }
    screen::GameScreen& gameScreen() { return gameScreen_; }
    PlayState& playState() { return play_; }
    HintDisplay& display() { return display_; }
    BugReporter& bugReporter() { return bugReporter_; }
    WaylandNotice& waylandNotice() { return waylandNotice_; }

    CBitmapBtn& autoPlayButton() { return btnAutoPlay_; }
    CBitmapBtn& showHintButton() { return btnShowHint_; }
    CBitmapBtn& playHintButton() { return btnPlayHint_; }
    CBitmapBtn& collapseButton() { return btnCollapse_; }
    bool isExpanded() const { return expanded_; }
    QSystemTrayIcon* trayIcon() const { return trayIcon_; }
    QMenuBar* menuBar() const { return menuBar_; }
    QMenu* trayMenu() const { return trayMenu_; }
    StatusBarTicker* ticker() const { return ticker_.get(); }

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

    // The user's choices as read from the settings file; the play loop switches play-again off
    // when the play time is up.
    Settings settings_;
    // The game this window reads and plays; the solver and the screen reading work on it.
    GameState game_;
    Engine engine_;
    screen::GameScreen gameScreen_;
    PlayState play_;
    HintDisplay display_;
    WaylandNotice waylandNotice_;
    BugReporter bugReporter_;
    QIcon icon_;
    SoundIcons soundIcons_;
    bool clockEnabled_ = false;
    bool stepReady_ = true;
    // Calendar seconds at which auto-play was last started.
    std::int64_t timeAutoPlayStart_ = 0;

    platform::Host host_;
    ProgramPlace place_;
    std::unique_ptr<platform::TimerHost> ownTimers_;
    platform::TimerHost* timers_ = nullptr;
    DesktopLinkOpener desktopLinks_;
    LinkOpener* links_ = nullptr;
    QWidget* tickerPlace_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    QMenu* trayMenu_ = nullptr;
    QSystemTrayIcon* trayIcon_ = nullptr;
    bool inTray_ = false;
    QTimer* trayWatch_ = nullptr;
    // The news download hands its result to this window's thread through Qt's queue.
    QtEventPump tickerPump_;
    std::unique_ptr<StatusBarTicker> ticker_;
};

}  // namespace brisquel
