#pragma once

#include <deque>
#include <functional>
#include <mutex>

#include "platform/clock.h"

namespace brisquel::platform::win32 {

// Dispatches the messages waiting for the calling thread, timers' included, and returns when
// none is left. Work posted from any thread runs at the next drain, on the draining thread.
class Win32EventPump final : public EventPump {
  public:
    void drain() override;
    void post(std::function<void()> task) override;

  private:
    std::mutex lock_;
    std::deque<std::function<void()>> tasks_;
};

}  // namespace brisquel::platform::win32
