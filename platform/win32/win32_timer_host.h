#pragma once

#include <windows.h>

#include <functional>
#include <map>

#include "platform/timers.h"

namespace brisquel::platform::win32 {

// Window timers on a message-only window of the thread that makes the host: they fire while
// that thread pumps its messages (Win32EventPump, or a window's message loop).
class Win32TimerHost final : public TimerHost {
  public:
    Win32TimerHost();
    ~Win32TimerHost() override;
    Win32TimerHost(const Win32TimerHost&) = delete;
    Win32TimerHost& operator=(const Win32TimerHost&) = delete;

    void setTimer(int id, std::uint32_t ms, std::function<void()> fire) override;
    void killTimer(int id) override;

  private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void fire(int id);

    HWND window_ = nullptr;
    std::map<int, std::function<void()>> timers_;
};

}  // namespace brisquel::platform::win32
