/*
 * Adds and removes the notification-area icon. Both calls build their record with data(), since
 * the shell recognises an icon by its window and id, and shown_ lets remove() act only after a
 * successful show().
 */
#include "app/win32/tray_icon.h"

#include <shellapi.h>

#include <cwchar>

namespace brisquel::win32 {

NOTIFYICONDATAW TrayIcon::data() const {
    NOTIFYICONDATAW icon{};
    icon.cbSize = sizeof(icon);
    icon.hWnd = owner_;
    icon.uID = kIconId;
    icon.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    icon.uCallbackMessage = kMessage;
    icon.hIcon = icon_;
    // The last place stays zero as the terminator.
    std::wcsncpy(icon.szTip, L"Brisquel", sizeof(icon.szTip) / sizeof(icon.szTip[0]) - 1);
    return icon;
}

bool TrayIcon::show() {
    NOTIFYICONDATAW icon = data();
    shown_ = Shell_NotifyIconW(NIM_ADD, &icon) != FALSE;
    return shown_;
}

void TrayIcon::remove() {
    if (!shown_) return;
    NOTIFYICONDATAW icon = data();
    Shell_NotifyIconW(NIM_DELETE, &icon);
    shown_ = false;
}

}  // namespace brisquel::win32
