#include "platform/win32/win32_event_pump.h"

#include <windows.h>

#include <utility>

namespace brisquel::platform::win32 {

void Win32EventPump::post(std::function<void()> task) {
    const std::lock_guard<std::mutex> hold(lock_);
    tasks_.push_back(std::move(task));
}

void Win32EventPump::drain() {
    for (;;) {
        std::function<void()> task;
        {
            const std::lock_guard<std::mutex> hold(lock_);
            if (tasks_.empty()) break;
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        task();
    }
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

}  // namespace brisquel::platform::win32
