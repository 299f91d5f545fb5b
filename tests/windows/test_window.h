#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/desktop.h"

namespace brisquel::testing {

// A mouse button message a test window received, at its client coordinates.
struct ReceivedClick {
    UINT message;  // WM_LBUTTONDOWN, WM_LBUTTONUP, ...
    POINT at;
};

// A real top-level window of this process for the backend's tests: borderless unless given a
// style, showing a picture pixel for pixel, and noting the mouse buttons it receives.
class TestWindow {
  public:
    static constexpr const wchar_t* kClassName = L"BrisquelTestWindow";

    TestWindow(const std::wstring& title, const platform::Rect& rect,
               DWORD style = WS_POPUP | WS_VISIBLE, DWORD exStyle = 0);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND hwnd() const { return hwnd_; }
    platform::WindowHandle handle() const;
    // Shows the picture from the client area's top-left corner.
    void show(platform::Bitmap picture);
    void destroy();

    std::vector<ReceivedClick> clicks;

  private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void paint();

    HWND hwnd_ = nullptr;
    platform::Bitmap picture_;
};

// Pumps this thread's messages until the condition holds or `timeoutMs` pass; whether it held.
bool waitFor(const std::function<bool()>& condition, DWORD timeoutMs = 5000);

}  // namespace brisquel::testing
