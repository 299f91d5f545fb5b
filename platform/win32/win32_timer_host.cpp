#include "platform/win32/win32_timer_host.h"

#include <algorithm>

namespace brisquel::platform::win32 {

namespace {

constexpr const wchar_t* kWindowClass = L"BrisquelTimerHost";

}  // namespace

Win32TimerHost::Win32TimerHost() {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &Win32TimerHost::windowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kWindowClass;
    // A second host registers the class again and is refused: the class is there already.
    RegisterClassExW(&windowClass);
    window_ = CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance,
                              nullptr);
    if (window_) SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

Win32TimerHost::~Win32TimerHost() {
    if (!window_) return;
    for (const auto& timer : timers_) KillTimer(window_, static_cast<UINT_PTR>(timer.first));
    DestroyWindow(window_);
}

void Win32TimerHost::setTimer(int id, std::uint32_t ms, std::function<void()> fire) {
    if (!window_) return;
    timers_[id] = std::move(fire);
    // Arming an armed id replaces it and starts its period anew.
    SetTimer(window_, static_cast<UINT_PTR>(id), std::max(ms, kMinimumPeriodMs), nullptr);
}

void Win32TimerHost::killTimer(int id) {
    if (!window_) return;
    KillTimer(window_, static_cast<UINT_PTR>(id));
    timers_.erase(id);
}

void Win32TimerHost::fire(int id) {
    const auto timer = timers_.find(id);
    if (timer == timers_.end()) return;
    // A copy: the callback may arm or kill its own timer, which replaces the stored one.
    const std::function<void()> callback = timer->second;
    callback();
}

LRESULT CALLBACK Win32TimerHost::windowProc(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
    if (message == WM_TIMER) {
        auto* host = reinterpret_cast<Win32TimerHost*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (host) host->fire(static_cast<int>(wParam));
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace brisquel::platform::win32
