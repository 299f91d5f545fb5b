#pragma once

#include "platform/clock.h"

namespace brisquel::platform::win32 {

// Dispatches the messages waiting for the calling thread, timers' included, and returns when
// none is left.
class Win32EventPump final : public EventPump {
  public:
    void drain() override;
};

}  // namespace brisquel::platform::win32
