/*
 * Runs the practice game in a fixed-size Win32 window on a single thread. Timer and mouse messages
 * pass from windowProc to handle and end in step, which advances the game, prints its events and
 * redraws the frame when the view has changed. WM_PAINT then copies that stored frame to the
 * screen without touching the game. Closing the window or the quit timer destroys it, and
 * WM_DESTROY ends the message loop.
 */
#include "practice/win32/practice_window.h"

#include <windows.h>

#include <windowsx.h>

#include <cstdio>

#include "platform/bitmap.h"

namespace brisquel::practice::win32 {

namespace {

constexpr const wchar_t* kClassName = L"BrisquelPractice";
constexpr UINT_PTR kStepTimer = 1;
constexpr UINT_PTR kQuitTimer = 2;
constexpr UINT kStepMs = 15;
// After the last game asked for, the end box stays up this long before the program ends, so a
// watching assistant can read it.
constexpr UINT kQuitDelayMs = 3000;

class PracticeWindow {
  public:
    // The game starts at time 0 and start_ marks the same moment, so now() counts from the game's
    // own zero. The frame is drawn here because step() skips rendering while the view still equals
    // shown_.
    explicit PracticeWindow(const Options& options) : game_(options, 0), start_(GetTickCount64()) {
        shown_ = game_.view();
        game_.render(frame_);
    }

    bool create() {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = &PracticeWindow::windowProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = kClassName;
        if (!RegisterClassExW(&windowClass)) return false;
        // A fixed size: the client area holds the game area exactly.
        const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
        RECT frame{0, 0, kAreaWidth, kAreaHeight};
        // Grows the rectangle outwards by border and caption, so left and top turn negative: with
        // a 3-pixel border, left is -3 and right is kAreaWidth + 3, a window width of kAreaWidth +
        // 6.
        AdjustWindowRectEx(&frame, style, FALSE, 0);
        window_ = CreateWindowExW(0, kClassName, L"Brisquel Practice", style, CW_USEDEFAULT,
                                  CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top,
                                  nullptr, nullptr, GetModuleHandleW(nullptr), this);
        if (!window_) return false;
        // The period sets only how often step() runs; game time comes from the clock, so late or
        // merged WM_TIMER messages do not slow the game.
        SetTimer(window_, kStepTimer, kStepMs, nullptr);
        step();
        ShowWindow(window_, SW_SHOWNORMAL);
        UpdateWindow(window_);
        return true;
    }

  private:
    // Milliseconds since construction; the 32-bit value wraps after about 49.7 days.
    std::uint32_t now() const { return static_cast<std::uint32_t>(GetTickCount64() - start_); }

    // Moves time on, prints what happened and repaints when the frame changed.
    void step() {
        game_.tick(now());
        for (const GameEvent& e : game_.takeEvents()) {
            std::printf("%s\n", toJson(e).c_str());
            // Standard output is usually fully buffered when piped, so without the flush a reading
            // program would get events late.
            std::fflush(stdout);
        }
        // SetTimer with an id already in use restarts its countdown. Without quitting_, each 15 ms
        // step would push the 3000 ms delay back and the window would never close.
        if (game_.finished() && !quitting_) {
            quitting_ = true;
            SetTimer(window_, kQuitTimer, kQuitDelayMs, nullptr);
        }
        if (game_.view() == shown_) return;
        shown_ = game_.view();
        game_.render(frame_);
        InvalidateRect(window_, nullptr, FALSE);
    }

    void paint() {
        PAINTSTRUCT ps;
        const HDC dc = BeginPaint(window_, &ps);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = frame_.width();
        // A negative height marks the rows as top-down, matching the frame; a positive one would
        // show it upside down.
        info.bmiHeader.biHeight = -frame_.height();
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        SetDIBitsToDevice(dc, 0, 0, frame_.width(), frame_.height(), 0, 0, 0, frame_.height(),
                          frame_.data(), &info, DIB_RGB_COLORS);
        EndPaint(window_, &ps);
    }

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
            case WM_TIMER:
                if (wParam == kQuitTimer) {
                    DestroyWindow(window_);
                } else {
                    step();
                }
                return 0;
            case WM_PAINT:
                paint();
                return 0;
            case WM_ERASEBKGND:
                // Claims the background is erased, which avoids flicker, since paint() covers the
                // client area.
                return 1;
            case WM_LBUTTONDOWN:
                game_.click({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, now());
                step();
                return 0;
            case WM_MOUSEMOVE:
                if (!tracking_) {
                    // One request yields a single WM_MOUSELEAVE, so tracking_ is cleared there and
                    // the next move asks again. A failed request leaves it false and is retried
                    // likewise.
                    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window_, 0};
                    tracking_ = TrackMouseEvent(&track) != FALSE;
                }
                game_.setPointer(Point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
                step();
                return 0;
            case WM_MOUSELEAVE:
                tracking_ = false;
                game_.setPointer(std::nullopt);
                step();
                return 0;
            case WM_DESTROY:
                PostQuitMessage(0);
                return 0;
            default:
                return DefWindowProcW(window_, message, wParam, lParam);
        }
    }

    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NCCREATE) {
            auto* self = static_cast<PracticeWindow*>(
                reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
            self->window_ = window;
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        }
        // Null for messages sent before WM_NCCREATE, such as WM_GETMINMAXINFO; those get default
        // handling.
        auto* self = reinterpret_cast<PracticeWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        return self ? self->handle(message, wParam, lParam)
                    : DefWindowProcW(window, message, wParam, lParam);
    }

    PracticeGame game_;
    ULONGLONG start_;
    HWND window_ = nullptr;
    platform::Bitmap frame_;
    GameView shown_;  // the view the frame was drawn from
    bool quitting_ = false;
    bool tracking_ = false;
};

}  // namespace

int runPracticeWindow(const Options& options) {
    // Frames are shown pixel for pixel, never scaled for a high-resolution screen.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    PracticeWindow window(options);
    if (!window.create()) {
        std::fprintf(stderr, "brisquel-practice: cannot open its window\n");
        return 1;
    }
    MSG message;
    // GetMessageW returns 0 for WM_QUIT and -1 on error, so the comparison with 0 ends the loop on
    // both.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

}  // namespace brisquel::practice::win32
