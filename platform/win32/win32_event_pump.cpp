#include "platform/win32/win32_event_pump.h"

#include <windows.h>

namespace brisquel::platform::win32 {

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

}  // namespace brisquel::platform::win32
