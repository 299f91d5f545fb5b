#pragma once

#include <windows.h>

#include <shellapi.h>

namespace brisquel::win32 {

// The program's one notification-area icon, id 1, tip "Brisquel"; its mouse messages come to
// the owner window as kMessage.
class TrayIcon {
  public:
    static constexpr UINT kMessage = WM_USER + 25;
    static constexpr UINT kIconId = 1;

    TrayIcon(HWND owner, HICON icon) : owner_(owner), icon_(icon) {}
    ~TrayIcon() { remove(); }
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;

    // Adds the icon; false when there is no notification area to take it.
    bool show();
    // Removes the icon; harmless when it is not shown.
    void remove();
    bool shown() const { return shown_; }

  private:
    NOTIFYICONDATAW data() const;

    HWND owner_;
    HICON icon_;
    bool shown_ = false;
};

}  // namespace brisquel::win32
