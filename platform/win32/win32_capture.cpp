#include <windows.h>

#include <shellscalingapi.h>

#include <algorithm>
#include <cstring>

#include "platform/win32/win32_desktop.h"

namespace brisquel::platform {

// The screen's device context and one DIB section that every capture draws into; the section
// grows when a larger rectangle is asked for and is otherwise reused.
struct Win32Desktop::Capture {
    Capture() : screen(GetDC(nullptr)), memory(CreateCompatibleDC(screen)) {}
    ~Capture() {
        if (memory) {
            if (previous) SelectObject(memory, previous);
            DeleteDC(memory);
        }
        if (section) DeleteObject(section);
        if (screen) ReleaseDC(nullptr, screen);
    }
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    // Makes the section hold at least width x height pixels.
    bool reserve(int width, int height) {
        if (section && width <= size.width && height <= size.height) return true;
        const int newWidth = std::max(width, size.width);
        const int newHeight = std::max(height, size.height);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = newWidth;
        info.bmiHeader.biHeight = -newHeight;  // top-down rows
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* newBits = nullptr;
        const HBITMAP made = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &newBits, nullptr, 0);
        if (!made) return false;
        const HGDIOBJ old = SelectObject(memory, made);
        if (!previous) previous = old;
        if (section) DeleteObject(section);
        section = made;
        bits = static_cast<const std::uint32_t*>(newBits);
        size = {newWidth, newHeight};
        return true;
    }

    HDC screen;
    HDC memory;
    HGDIOBJ previous = nullptr;
    HBITMAP section = nullptr;
    const std::uint32_t* bits = nullptr;
    Size size;
};

Win32Desktop::Win32Desktop() {
    // Pixels, not the scaled units of a program that is unaware of scaling. Wine's programs are
    // aware already and refuse the call; the program's manifest declares it as well.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    capture_ = std::make_unique<Capture>();
}

Win32Desktop::~Win32Desktop() = default;

Size Win32Desktop::screenSize() {
    return {GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

double Win32Desktop::displayScale(WindowHandle w) {
    const HWND window = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(w));
    const HMONITOR monitor = IsWindow(window)
                                 ? MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST)
                                 : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    UINT dpiX = 0;
    UINT dpiY = 0;
    if (FAILED(GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpiX, &dpiY)) || dpiX == 0) {
        return 1.0;
    }
    return dpiX / 96.0;
}

Bitmap Win32Desktop::captureScreen(const Rect& inclusive) {
    Bitmap out;
    captureScreenInto(inclusive, out);
    return out;
}

void Win32Desktop::captureScreenInto(const Rect& inclusive, Bitmap& out) {
    const std::int64_t width = std::int64_t{inclusive.right} - inclusive.left + 1;
    const std::int64_t height = std::int64_t{inclusive.bottom} - inclusive.top + 1;
    if (width <= 0 || height <= 0 || width * height > Bitmap::kMaxPixels) {
        out = Bitmap{};
        return;
    }
    out.reset(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height));
    // Only what lies on the virtual screen can be read; the rest stays black.
    const std::int64_t screenLeft = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const std::int64_t screenTop = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const std::int64_t left = std::max<std::int64_t>(inclusive.left, screenLeft);
    const std::int64_t top = std::max<std::int64_t>(inclusive.top, screenTop);
    const std::int64_t right = std::min<std::int64_t>(
        inclusive.right, screenLeft + GetSystemMetrics(SM_CXVIRTUALSCREEN) - 1);
    const std::int64_t bottom = std::min<std::int64_t>(
        inclusive.bottom, screenTop + GetSystemMetrics(SM_CYVIRTUALSCREEN) - 1);
    if (left > right || top > bottom) return;
    const int w = static_cast<int>(right - left + 1);
    const int h = static_cast<int>(bottom - top + 1);
    Capture& c = *capture_;
    if (!c.screen || !c.memory || !c.reserve(w, h) ||
        !BitBlt(c.memory, 0, 0, w, h, c.screen, static_cast<int>(left), static_cast<int>(top),
                SRCCOPY | CAPTUREBLT)) {
        out = Bitmap{};
        return;
    }
    GdiFlush();
    const auto offsetX = static_cast<std::size_t>(left - inclusive.left);
    const auto offsetY = static_cast<std::int32_t>(top - inclusive.top);
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* from = c.bits + static_cast<std::size_t>(y) * c.size.width;
        std::uint32_t* to = out.row(offsetY + y) + offsetX;
        for (int x = 0; x < w; ++x) to[x] = from[x] & 0x00FFFFFFu;
    }
}

}  // namespace brisquel::platform
