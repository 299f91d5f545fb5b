/*
 * Shows the news band as a child window that asks band_ for its text and colours at each paint, so
 * a change there needs only a repaint(). The window starts hidden, and setShown() brings it up.
 * windowProc() finds its object through the window's user data and sends WM_PAINT to paint().
 * textWidth() uses the same font and byte conversion as paint(), so its widths fit the drawn text.
 */
#include "app/win32/news_band_view.h"

#include <string>

namespace brisquel::win32 {

namespace {

constexpr const wchar_t* kClassName = L"BrisquelNewsBand";

// The news file is 8-bit text: one byte, one character.
std::wstring toDisplay(std::string_view text) {
    std::wstring wide;
    wide.reserve(text.size());
    // The step through unsigned char prevents sign extension where char is signed: byte 0xE9
    // becomes U+00E9 rather than U+FFE9.
    for (char c : text) wide += static_cast<wchar_t>(static_cast<unsigned char>(c));
    return wide;
}

COLORREF toColorRef(platform::ColorRef c) {
    return RGB(platform::redOf(c), platform::greenOf(c), platform::blueOf(c));
}

}  // namespace

// The band is kept by reference and must outlive this window. The font is borrowed from the
// parent, so the destructor does not delete it. The band's place is read only here.
NewsBandWindow::NewsBandWindow(HWND parent, const NewsBand& band)
    : band_(band), font_(reinterpret_cast<HFONT>(SendMessageW(parent, WM_GETFONT, 0, 0))) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = &NewsBandWindow::windowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kClassName;
    // A second registration of the class fails harmlessly.
    RegisterClassExW(&windowClass);
    const platform::Rect& place = band.place();
    window_ = CreateWindowExW(0, kClassName, L"", WS_CHILD, place.left, place.top,
                              place.right - place.left, place.bottom - place.top, parent, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    // Messages sent while CreateWindowExW runs arrive before this pointer is set; windowProc()
    // then finds null and leaves them to DefWindowProcW.
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

NewsBandWindow::~NewsBandWindow() {
    if (window_ != nullptr) DestroyWindow(window_);
}

int NewsBandWindow::textWidth(std::string_view text) const {
    const std::wstring wide = toDisplay(text);
    HDC dc = GetDC(window_);
    HGDIOBJ oldFont = SelectObject(dc, font_);
    SIZE size{};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
    SelectObject(dc, oldFont);
    ReleaseDC(window_, dc);
    return size.cx;
}

void NewsBandWindow::setShown(bool shown) {
    if (shown) {
        SetWindowPos(window_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        InvalidateRect(window_, nullptr, FALSE);
    } else {
        ShowWindow(window_, SW_HIDE);
    }
}

void NewsBandWindow::repaint() {
    InvalidateRect(window_, nullptr, FALSE);
}

void NewsBandWindow::paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window_, &ps);
    RECT client{};
    GetClientRect(window_, &client);
    HBRUSH band = CreateSolidBrush(toColorRef(band_.bandColour()));
    FillRect(dc, &client, band);
    DeleteObject(band);
    HGDIOBJ oldFont = SelectObject(dc, font_);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, toColorRef(band_.textColour()));
    const std::wstring text = toDisplay(band_.drawnText());
    // DT_NOPREFIX draws an ampersand as itself instead of underlining the next letter, and
    // DT_VCENTER works only together with DT_SINGLELINE.
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &client,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, oldFont);
    EndPaint(window_, &ps);
}

LRESULT CALLBACK NewsBandWindow::windowProc(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
    auto* self = reinterpret_cast<NewsBandWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self != nullptr && message == WM_PAINT) {
        self->paint();
        return 0;
    }
    // Claims the background as erased: paint() fills the whole client area itself, and a separate
    // erase would flicker.
    if (self != nullptr && message == WM_ERASEBKGND) return 1;
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace brisquel::win32
