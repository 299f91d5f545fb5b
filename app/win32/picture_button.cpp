#include "app/win32/picture_button.h"

#include <commctrl.h>

#include "app/win32/gdi_picture.h"
#include "screen/matching.h"

namespace brisquel::win32 {

namespace {

constexpr UINT_PTR kSubclassId = 1;

}  // namespace

PictureButton::~PictureButton() {
    if (window_ != nullptr)
        RemoveWindowSubclass(window_, &PictureButton::subclassProc, kSubclassId);
}

void PictureButton::attach(HWND button) {
    window_ = button;
    SetWindowSubclass(button, &PictureButton::subclassProc, kSubclassId,
                      reinterpret_cast<DWORD_PTR>(this));
}

void PictureButton::setFaces(const layout::ButtonFaces& faces) {
    normal_ = screen::loadTemplate(faces.normal);
    hoverFace_ = screen::loadTemplate(faces.hover);
    pressed_ = screen::loadTemplate(faces.pressed);
    disabled_ = screen::loadTemplate(faces.disabled);
    clearHover();
    InvalidateRect(window_, nullptr, FALSE);
}

void PictureButton::draw(const DRAWITEMSTRUCT& item) const {
    const platform::Bitmap* face = &normal_;
    if ((item.itemState & ODS_SELECTED) != 0) {
        face = &pressed_;
    } else if (hover_) {
        face = &hoverFace_;
    } else if ((item.itemState & ODS_DISABLED) != 0) {
        face = &disabled_;
    }
    const RECT& r = item.rcItem;
    // A face smaller than the button leaves black around it rather than whatever was there.
    if (face->width() < r.right - r.left || face->height() < r.bottom - r.top)
        FillRect(item.hDC, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    paintPicture(item.hDC, r.left, r.top, *face);
}

void PictureButton::onMouseMove() {
    const bool leftDown = (GetKeyState(VK_LBUTTON) & 0x8000) != 0;
    // A press that began elsewhere does not light the button up.
    if (leftDown && !hover_) return;
    if (hover_ || GetActiveWindow() == nullptr) return;
    hover_ = true;
    // The button hears when the pointer leaves it; it does not hold the pointer.
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof(track);
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = window_;
    TrackMouseEvent(&track);
    InvalidateRect(window_, nullptr, FALSE);
}

bool PictureButton::pointerOnButton() const {
    POINT cursor{};
    GetCursorPos(&cursor);
    return WindowFromPoint(cursor) == window_;
}

void PictureButton::clearHover() {
    if (!hover_) return;
    hover_ = false;
    if (window_ != nullptr) InvalidateRect(window_, nullptr, FALSE);
}

LRESULT CALLBACK PictureButton::subclassProc(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam, UINT_PTR, DWORD_PTR self) {
    auto* button = reinterpret_cast<PictureButton*>(self);
    switch (message) {
        case WM_MOUSEMOVE:
            button->onMouseMove();
            break;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            button->leftHeld_ = true;
            break;
        case WM_LBUTTONUP:
        case WM_CAPTURECHANGED:
            button->leftHeld_ = false;
            // A press that ended off the button ends its hover look.
            if (!button->pointerOnButton()) button->clearHover();
            break;
        case WM_MOUSELEAVE:
            // While a press lasts the button keeps its look; the press itself ends it.
            if (!button->leftHeld_) button->clearHover();
            break;
        case WM_KILLFOCUS:
            button->clearHover();
            break;
        case WM_ENABLE:
            // A disabled button hears no pointer, so nothing else would end its hover look.
            if (wParam == FALSE) {
                button->leftHeld_ = false;
                button->clearHover();
            }
            break;
        case WM_SETCURSOR:
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
            return TRUE;
        default:
            break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace brisquel::win32
