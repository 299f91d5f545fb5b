#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <string>

#include "app/win32/bug_report_window.h"
#include "app/win32/display_panel.h"
#include "app/win32/picture_button.h"
#include "app/win32/tray_icon.h"
#include "app/win32/winhttp_news_downloader.h"
#include "control/assistant.h"
#include "control/link_opener.h"
#include "control/menus.h"
#include "control/news_ticker.h"
#include "control/view.h"
#include "platform/bitmap.h"
#include "platform/host.h"
#include "platform/timers.h"
#include "settings/program_path.h"

namespace brisquel::win32 {

// The main window: the skinned dialog (template 102, class "#32770") that shows the assistant,
// its display panel, its texts and its picture buttons, and gives it the user's commands from
// the buttons, the menu bar and the notification-area icon.
class MainWindow final : private AssistantView {
  public:
    static constexpr int kSkinId = 156;
    static constexpr int kIconId = 128;
    // The options dialog's sound buttons.
    static constexpr int kPlayIconId = 133;
    static constexpr int kBrowseIconId = 134;

    // Reads and plays the game on the desktop of `host`, on `timers`; the settings file, the
    // sounds and the user guide are looked for at `place`; links open through `links`.
    // Everything given outlives the window.
    MainWindow(const platform::Host& host, ProgramPlace place, platform::TimerHost& timers,
               LinkOpener& links);
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Shows the window and runs it until the user ends it; returns the dialog's result.
    INT_PTR run(HINSTANCE instance);

    Assistant& assistant() { return assistant_; }

  private:
    static INT_PTR CALLBACK dialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR handle(UINT message, WPARAM wParam, LPARAM lParam);
    void onInitDialog();
    void layoutControls();
    void startTicker();
    void paint();
    void onDrawItem(const DRAWITEMSTRUCT& item);
    void onCommand(UINT id);
    void runCommand(Command command);
    void onCollapse();
    void setExpanded(bool expanded);
    void onOptions();
    void onBugReport();
    void onRestore();
    void onTrayNotify(WPARAM iconId, LPARAM mouseMessage);
    void onTaskbarCreated();
    void close();
    void invalidateSlot(TextSlot slot);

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

    platform::Host host_;
    ProgramPlace place_;
    platform::TimerHost& timers_;
    LinkOpener& links_;
    Assistant assistant_;
    HINSTANCE instance_ = nullptr;
    HWND window_ = nullptr;
    HICON icon_ = nullptr;
    HICON playIcon_ = nullptr;
    HICON browseIcon_ = nullptr;
    HFONT textFont_ = nullptr;
    platform::Bitmap skin_;
    PictureButton autoPlayButton_;
    PictureButton showHintButton_;
    PictureButton playHintButton_;
    PictureButton collapseButton_;
    DisplayPanel display_;
    std::unique_ptr<TrayIcon> tray_;
    BugReportWindow bugReport_;
    WinHttpNewsDownloader newsDownloader_;
    std::unique_ptr<NewsTicker> ticker_;
    std::array<std::wstring, kTextSlotCount> texts_;
    bool expanded_ = true;
    // The message the shell sends when the notification area is made anew.
    UINT taskbarCreated_ = 0;
};

}  // namespace brisquel::win32
