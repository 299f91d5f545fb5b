#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <mutex>

#include "platform/clock.h"

namespace brisquel::platform::win32 {

// The window thread's queue: drain() dispatches the messages waiting for the thread, timers'
// included, and returns when none is left; work posted from any thread runs on the window
// thread through a message-only window, from drain() or from any message loop of the thread.
// Made on the window thread.
class Win32EventPump final : public EventPump {
  public:
    Win32EventPump();
    ~Win32EventPump() override;
    Win32EventPump(const Win32EventPump&) = delete;
    Win32EventPump& operator=(const Win32EventPump&) = delete;

    void drain() override;
    void post(std::function<void()> task) override;

  private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void runPosted();

    HWND window_ = nullptr;
    std::mutex lock_;
    std::deque<std::function<void()>> tasks_;
};

}  // namespace brisquel::platform::win32
