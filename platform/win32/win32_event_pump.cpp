/*
 * Runs posted work on the thread that made the pump, pairing a queue with a message-only window.
 * post() stores a task and then sends the window a message; whichever loop of that thread
 * dispatches it enters windowProc, which finds the pump through the window's user data and empties
 * the queue. lock_ guards the queue alone and is not held while a task runs.
 */
#include "platform/win32/win32_event_pump.h"

#include <utility>

namespace brisquel::platform::win32 {

namespace {

constexpr UINT kRunPosted = WM_APP + 1;
constexpr const wchar_t* kClassName = L"BrisquelPump";

}  // namespace

Win32EventPump::Win32EventPump() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = &Win32EventPump::windowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kClassName;
    // A second registration of the class fails harmlessly.
    RegisterClassExW(&windowClass);
    window_ = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

Win32EventPump::~Win32EventPump() {
    if (window_ != nullptr) DestroyWindow(window_);
}

void Win32EventPump::drain() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // Left for the thread's own message loop, which ends on it.
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void Win32EventPump::post(std::function<void()> task) {
    {
        const std::lock_guard<std::mutex> hold(lock_);
        tasks_.push_back(std::move(task));
    }
    // Posted after the push, so the window thread cannot handle the message before its task is in
    // the queue.
    PostMessageW(window_, kRunPosted, 0, 0);
}

void Win32EventPump::runPosted() {
    // One message can run several tasks: after three posts, the first message may run all three,
    // and the other two then find the queue empty.
    for (;;) {
        std::function<void()> task;
        {
            const std::lock_guard<std::mutex> hold(lock_);
            if (tasks_.empty()) return;
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        // Runs outside the lock, so a task may call post() itself; this loop then picks up the new
        // task too.
        task();
    }
}

LRESULT CALLBACK Win32EventPump::windowProc(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
    if (message == kRunPosted) {
        auto* pump = reinterpret_cast<Win32EventPump*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (pump != nullptr) pump->runPosted();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace brisquel::platform::win32
