/*
 * Runs posted tasks on the thread that created the pump. post() queues a task under lock_ and then
 * posts kRunPosted to a message-only window, whose procedure empties the queue through
 * runPosted(). That happens when the thread dispatches messages, as drain() does for all its
 * waiting messages without blocking for new ones.
 */
#include "app/win32/window_pump.h"

#include <utility>

namespace brisquel::win32 {

namespace {

constexpr UINT kRunPosted = WM_APP + 1;
constexpr const wchar_t* kClassName = L"BrisquelPump";

}  // namespace

WindowPump::WindowPump() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = &WindowPump::windowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kClassName;
    // A second registration of the class fails harmlessly.
    RegisterClassExW(&windowClass);
    window_ = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

WindowPump::~WindowPump() {
    if (window_ != nullptr) DestroyWindow(window_);
}

void WindowPump::drain() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void WindowPump::post(std::function<void()> task) {
    {
        std::lock_guard lock(lock_);
        tasks_.push_back(std::move(task));
    }
    PostMessageW(window_, kRunPosted, 0, 0);
}

void WindowPump::runPosted() {
    for (;;) {
        std::function<void()> task;
        {
            std::lock_guard lock(lock_);
            // One message may run several tasks; the messages posted for the later ones then find
            // the queue empty and end here.
            if (tasks_.empty()) return;
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        // Runs with the lock released, so a task may call post() itself; this same loop then picks
        // up the new task.
        task();
    }
}

LRESULT CALLBACK WindowPump::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kRunPosted) {
        auto* pump = reinterpret_cast<WindowPump*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (pump != nullptr) pump->runPosted();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace brisquel::win32
