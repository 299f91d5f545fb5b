/*
 * Takes over the painting of an existing control by subclassing it. Once attach has run,
 * subclassProc sends WM_PAINT to paint, which has the hint panel compose a picture for the current
 * client size, and hands messages it does not answer itself on to the control.
 */
#include "app/win32/display_panel.h"

#include <commctrl.h>

#include "app/win32/gdi_picture.h"

namespace brisquel::win32 {

namespace {

constexpr UINT_PTR kSubclassId = 1;

}  // namespace

DisplayPanel::~DisplayPanel() {
    // The subclass holds a bare pointer to this object, so it must not outlive it.
    if (window_ != nullptr) RemoveWindowSubclass(window_, &DisplayPanel::subclassProc, kSubclassId);
}

void DisplayPanel::attach(HWND control) {
    window_ = control;
    SetWindowSubclass(control, &DisplayPanel::subclassProc, kSubclassId,
                      reinterpret_cast<DWORD_PTR>(this));
}

void DisplayPanel::paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window_, &ps);
    RECT client{};
    GetClientRect(window_, &client);
    paintPicture(dc, 0, 0, panel_.compose(client.right, client.bottom));
    EndPaint(window_, &ps);
}

LRESULT CALLBACK DisplayPanel::subclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                            UINT_PTR, DWORD_PTR self) {
    switch (message) {
        case WM_PAINT:
            reinterpret_cast<DisplayPanel*>(self)->paint();
            return 0;
        case WM_ERASEBKGND:
            // Every paint covers the whole panel.
            return 1;
        default:
            return DefSubclassProc(window, message, wParam, lParam);
    }
}

}  // namespace brisquel::win32
