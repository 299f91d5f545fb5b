#pragma once

#include <windows.h>

#include "control/window_layout.h"
#include "platform/bitmap.h"

namespace brisquel::win32 {

// An owner-drawn push button of the main window that shows one of four pictures: pressed while
// the mouse button holds it down, hover while the pointer is on it in an active window of the
// program, disabled, or normal. The parent passes its WM_DRAWITEM on to draw().
class PictureButton {
  public:
    PictureButton() = default;
    ~PictureButton();
    PictureButton(const PictureButton&) = delete;
    PictureButton& operator=(const PictureButton&) = delete;

    // Takes over the button control `button` of the dialog.
    void attach(HWND button);
    void setFaces(const layout::ButtonFaces& faces);
    void draw(const DRAWITEMSTRUCT& item) const;

    HWND handle() const { return window_; }
    bool hovered() const { return hover_; }

  private:
    static LRESULT CALLBACK subclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR self);
    void onMouseMove();
    bool pointerOnButton() const;
    void clearHover();

    HWND window_ = nullptr;
    platform::Bitmap normal_;
    platform::Bitmap hoverFace_;
    platform::Bitmap pressed_;
    platform::Bitmap disabled_;
    bool hover_ = false;
    bool leftHeld_ = false;
};

}  // namespace brisquel::win32
