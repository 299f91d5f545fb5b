#include "tests/windows/test_window.h"

#include <windowsx.h>

#include "platform/win32/win32_event_pump.h"

namespace brisquel::testing {

namespace {

void registerClass() {
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = TestWindow::kClassName;
        return RegisterClassExW(&windowClass) != 0;
    }();
    (void)registered;
}

}  // namespace

TestWindow::TestWindow(const std::wstring& title, const platform::Rect& rect, DWORD style,
                       DWORD exStyle) {
    registerClass();
    hwnd_ = CreateWindowExW(exStyle, kClassName, title.c_str(), style, rect.left, rect.top,
                            rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TestWindow::windowProc));
    if (style & WS_VISIBLE) UpdateWindow(hwnd_);
}

TestWindow::~TestWindow() {
    destroy();
}

platform::WindowHandle TestWindow::handle() const {
    return static_cast<platform::WindowHandle>(reinterpret_cast<std::uintptr_t>(hwnd_));
}

void TestWindow::show(platform::Bitmap picture) {
    picture_ = std::move(picture);
    InvalidateRect(hwnd_, nullptr, TRUE);
    UpdateWindow(hwnd_);
}

void TestWindow::destroy() {
    if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
    hwnd_ = nullptr;
}

void TestWindow::paint() {
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(hwnd_, &ps);
    RECT client{};
    GetClientRect(hwnd_, &client);
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    if (!picture_.isNull()) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = picture_.width();
        info.bmiHeader.biHeight = -picture_.height();
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        SetDIBitsToDevice(dc, 0, 0, picture_.width(), picture_.height(), 0, 0, 0, picture_.height(),
                          picture_.data(), &info, DIB_RGB_COLORS);
    }
    EndPaint(hwnd_, &ps);
}

LRESULT CALLBACK TestWindow::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<TestWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
        case WM_PAINT:
            self->paint();
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
            self->clicks.push_back({message, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}});
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

bool waitFor(const std::function<bool()>& condition, DWORD timeoutMs) {
    platform::win32::Win32EventPump pump;
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    for (;;) {
        pump.drain();
        if (condition()) return true;
        if (GetTickCount64() >= end) return false;
        // Wakes as soon as a message arrives, else looks again shortly.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

}  // namespace brisquel::testing
