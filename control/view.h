#pragma once

#include <string>

#include "platform/desktop.h"

namespace brisquel {

// The five short texts drawn over the main window's skin.
enum class TextSlot : int {
    StatusLine = 0,
    ElapsedTime = 1,
    Games = 2,
    HighScore = 3,
    Tokens = 4,
};
inline constexpr int kTextSlotCount = 5;

// What the assistant asks of the window that shows it. Every call comes on the window's own
// thread, from a command or a timer of the assistant.
class AssistantView {
  public:
    virtual ~AssistantView() = default;

    // Shows `text` in one of the slots over the skin.
    virtual void showText(TextSlot slot, const std::string& text) = 0;
    // The display panel's picture changed: paint it again.
    virtual void panelChanged() = 0;
    // Stop faces and the hint buttons disabled while auto-play runs, the AutoPlay faces otherwise.
    virtual void showAutoPlayState(bool running) = 0;
    // Keeps the window above all others, or lets it go back among them.
    virtual void setAlwaysOnTop(bool onTop) = 0;
    // Hides the window to the notification area (it was minimised with "Minimize to tray" on).
    virtual void hideToTray() = 0;
    // The window's own handle on the desktop, which the game-window search skips.
    virtual platform::WindowHandle ownWindow() = 0;
    // The AutoPlay button's own handle while it shows, kNoWindow otherwise: a mouse button held
    // on it does not stop auto-play.
    virtual platform::WindowHandle autoPlayButtonWindow() = 0;
    // Whether this window's bug-report window is open; the watch tick pauses while it is.
    virtual bool bugReportOpen() = 0;
    // A watch tick found no game window.
    virtual void gameNotFound() = 0;
};

}  // namespace brisquel
