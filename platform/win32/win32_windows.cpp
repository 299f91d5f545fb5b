/*
 * Answers questions about windows with live Win32 calls and keeps no state between them. Callers
 * hold windows as WindowHandle numbers, which toHwnd and toHandle convert at the edge. A window of
 * another process can close at any moment, so the methods that take a handle check that it still
 * names a window before using it. The helpers at the top read single properties, which windowInfo
 * gathers into one description.
 */
#include <windows.h>

#include <dwmapi.h>

#include <array>

#include "platform/win32/wide.h"
#include "platform/win32/win32_desktop.h"

namespace brisquel::platform {
namespace {

HWND toHwnd(WindowHandle w) {
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(w));
}

WindowHandle toHandle(HWND w) {
    return static_cast<WindowHandle>(reinterpret_cast<std::uintptr_t>(w));
}

std::string windowTitle(HWND w) {
    const int length = GetWindowTextLengthW(w);
    if (length <= 0) return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    // The size passed counts the terminating null, so a title of 5 characters needs room for 6.
    // The title may change after its length was read; the count returned here decides how much is
    // converted.
    const int copied = GetWindowTextW(w, text.data(), length + 1);
    return win32::narrow(text.data(), static_cast<std::size_t>(copied > 0 ? copied : 0));
}

std::string windowClass(HWND w) {
    // Windows limits a class name to 256 characters; the extra element holds the terminating null.
    std::array<wchar_t, 257> name{};
    const int length = GetClassNameW(w, name.data(), static_cast<int>(name.size()));
    return win32::narrow(name.data(), static_cast<std::size_t>(length > 0 ? length : 0));
}

// The rectangle the window fills on the screen: the frame as drawn, without the invisible
// resizing borders that GetWindowRect counts. Where the compositor does not answer, the
// window's own rectangle.
Rect screenRect(HWND w) {
    RECT r{};
    // An empty rectangle counts as no answer, even when the call succeeds.
    if (FAILED(DwmGetWindowAttribute(w, DWMWA_EXTENDED_FRAME_BOUNDS, &r, sizeof r)) ||
        r.right <= r.left || r.bottom <= r.top) {
        if (!GetWindowRect(w, &r)) return {};
    }
    return {r.left, r.top, r.right, r.bottom};
}

// Hidden by the compositor though shown: on another virtual desktop, or a suspended app's.
bool cloaked(HWND w) {
    DWORD value = 0;
    // A failed query counts as not cloaked, which leaves the decision to IsWindowVisible.
    return SUCCEEDED(DwmGetWindowAttribute(w, DWMWA_CLOAKED, &value, sizeof value)) && value != 0;
}

// The shell's own windows: the taskbars, the desktop behind the icons, and tool windows
// (palettes, floating bars) that never hold a game.
bool shellWindow(HWND w, const std::string& className) {
    // #32768 is the system's class for menus. The names must match exactly, case included.
    static constexpr std::array<const char*, 5> kShellClasses = {
        "Shell_TrayWnd", "Shell_SecondaryTrayWnd", "Progman", "WorkerW", "#32768"};
    for (const char* shell : kShellClasses) {
        if (className == shell) return true;
    }
    return (GetWindowLongPtrW(w, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0;
}

}  // namespace

WindowHandle Win32Desktop::desktopWindow() {
    return toHandle(GetDesktopWindow());
}

std::vector<WindowHandle> Win32Desktop::topLevelWindows() {
    std::vector<WindowHandle> windows;
    // The lambda captures nothing, as a C callback requires, so the list travels through the
    // LPARAM. EnumWindows returns only after the last callback, so the pointer to the local vector
    // stays valid.
    EnumWindows(
        [](HWND w, LPARAM list) -> BOOL {
            reinterpret_cast<std::vector<WindowHandle>*>(list)->push_back(toHandle(w));
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

std::optional<WindowInfo> Win32Desktop::windowInfo(WindowHandle handle) {
    const HWND w = toHwnd(handle);
    if (handle == kNoWindow || !IsWindow(w)) return std::nullopt;
    WindowInfo info;
    info.title = windowTitle(w);
    info.className = windowClass(w);
    info.rect = screenRect(w);
    // IsWindowVisible reads the window's visible style, which a cloaked or minimised window keeps.
    // A minimised window can therefore be visible and minimised at once.
    info.visible = IsWindowVisible(w) && !cloaked(w);
    info.minimised = IsIconic(w);
    info.shellRole = shellWindow(w, info.className);
    DWORD process = 0;
    GetWindowThreadProcessId(w, &process);
    info.ownProcess = process == GetCurrentProcessId();
    // A window closed while it was read is not found, rather than described by empty answers.
    if (!IsWindow(w)) return std::nullopt;
    return info;
}

bool Win32Desktop::isWindow(WindowHandle w) {
    return w != kNoWindow && IsWindow(toHwnd(w));
}

WindowHandle Win32Desktop::windowAt(Point screen) {
    const HWND hit = WindowFromPoint(POINT{screen.x, screen.y});
    if (!hit) return kNoWindow;
    // The hit may be a control deep inside a window; GA_ROOT climbs the parents to the top-level
    // window but does not go on to its owner.
    const HWND top = GetAncestor(hit, GA_ROOT);
    return toHandle(top ? top : hit);
}

WindowHandle Win32Desktop::windowUnderPointer() {
    POINT p{};
    if (!GetCursorPos(&p)) return kNoWindow;
    const HWND hit = WindowFromPoint(p);
    // Unlike windowAt, this keeps the child window that was hit, and bare desktop counts as no
    // window.
    return hit == GetDesktopWindow() ? kNoWindow : toHandle(hit);
}

WindowHandle Win32Desktop::parentOf(WindowHandle handle) {
    const HWND w = toHwnd(handle);
    if (handle == kNoWindow || !IsWindow(w)) return kNoWindow;
    // For a top-level window GA_PARENT gives the desktop window, which is reported below as no
    // parent. An owner is not mistaken for a parent, as it could be with GetParent.
    const HWND parent = GetAncestor(w, GA_PARENT);
    return !parent || parent == GetDesktopWindow() ? kNoWindow : toHandle(parent);
}

std::vector<ChildWindow> Win32Desktop::descendants(WindowHandle handle) {
    std::vector<ChildWindow> children;
    if (handle == kNoWindow || !IsWindow(toHwnd(handle))) return children;
    // Visits children of children as well, so the list is flat and does not tell the levels apart.
    EnumChildWindows(
        toHwnd(handle),
        [](HWND w, LPARAM list) -> BOOL {
            reinterpret_cast<std::vector<ChildWindow>*>(list)->push_back(
                {toHandle(w), windowTitle(w)});
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    return children;
}

WindowHandle Win32Desktop::foregroundWindow() {
    return toHandle(GetForegroundWindow());
}

bool Win32Desktop::setForegroundWindow(WindowHandle handle) {
    const HWND w = toHwnd(handle);
    if (handle == kNoWindow || !IsWindow(w)) return false;
    // Restored first, because SetForegroundWindow does not bring a window out of its minimised
    // state. Windows may still refuse the switch, and the result then is false.
    if (IsIconic(w)) ShowWindow(w, SW_RESTORE);
    return SetForegroundWindow(w) != FALSE;
}

}  // namespace brisquel::platform
