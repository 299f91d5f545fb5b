#pragma once

#include <windows.h>

#include "control/hint_panel.h"

namespace brisquel::win32 {

// The display panel: the static control 1009 of the main window, painting the assistant's
// panel picture at its own size on every paint.
class DisplayPanel {
  public:
    explicit DisplayPanel(HintPanel& panel) : panel_(panel) {}
    ~DisplayPanel();
    DisplayPanel(const DisplayPanel&) = delete;
    DisplayPanel& operator=(const DisplayPanel&) = delete;

    void attach(HWND control);
    HWND handle() const { return window_; }

  private:
    static LRESULT CALLBACK subclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR self);
    void paint();

    HintPanel& panel_;
    HWND window_ = nullptr;
};

}  // namespace brisquel::win32
