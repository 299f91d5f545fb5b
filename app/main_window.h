#pragma once

#include <QIcon>
#include <memory>
#include <string>

#include "app/qt_timer_host.h"
#include "app/support/support_library.h"
#include "app/wayland_notice.h"
#include "control/assistant.h"
#include "control/menus.h"
#include "control/view.h"
#include "platform/host.h"
#include "platform/timers.h"
#include "resources/program_caption.h"
#include "settings/program_path.h"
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

// The main window: the skinned dialog that shows the assistant, its display panel, its texts
// and buttons, and gives it the user's commands from the buttons, the menus and the
// notification-area icon.
class MainWindow : public CSkinDialog, private AssistantView {
    Q_OBJECT

  public:
    static constexpr const char* kCaption = resources::kProgramCaption;
    static constexpr int kSkinId = 156;
    static constexpr int kIconId = 128;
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

    // --- commands ---
    void run(Command command);
    void onCollapse();
    void onOptions();
    void onRestore();
    void onAbout();
    void onBugReport();
    void onTrayDoubleClick();
    void onTrayContextMenu(QPoint cursor);

    Assistant& assistant() { return assistant_; }
    HintDisplay& display() { return display_; }
    BugReporter& bugReporter() { return bugReporter_; }
    WaylandNotice& waylandNotice() { return waylandNotice_; }
    QSystemTrayIcon* trayIcon() const { return trayIcon_; }
    QMenuBar* menuBar() const { return menuBar_; }
    QMenu* trayMenu() const { return trayMenu_; }
    StatusBarTicker* ticker() const { return ticker_.get(); }

  protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    // What the assistant asks of its window.
    void showText(TextSlot slot, const std::string& text) override;
    void panelChanged() override;
    void showAutoPlayState(bool running) override;
    void setAlwaysOnTop(bool onTop) override;
    void hideToTray() override;
    platform::WindowHandle ownWindow() override;
    platform::WindowHandle autoPlayButtonWindow() override;
    bool bugReportOpen() override;
    void gameNotFound() override;

    void buildMenus();
    void layoutControls();
    void startTicker();
    void removeTrayIcon();
    void checkTrayStillThere();

    platform::Host host_;
    ProgramPlace place_;
    std::unique_ptr<platform::TimerHost> ownTimers_;
    DesktopLinkOpener desktopLinks_;
    LinkOpener* links_ = nullptr;
    platform::TimerHost* timers_ = nullptr;
    Assistant assistant_;
    HintDisplay display_;
    WaylandNotice waylandNotice_;
    BugReporter bugReporter_;
    QIcon icon_;
    SoundIcons soundIcons_;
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
