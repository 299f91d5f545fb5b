#pragma once

#include <windows.h>

#include "control/link_opener.h"

namespace brisquel::win32 {

// The About box (template 100): the program's icon, name and version, two notices, and two
// links drawn in blue over hidden hot areas, the maker's web site (1062) and its support
// contact page (1063), which open through `links`.
class AboutBox {
  public:
    AboutBox(LinkOpener& links, HICON icon) : links_(links), icon_(icon) {}
    ~AboutBox();
    AboutBox(const AboutBox&) = delete;
    AboutBox& operator=(const AboutBox&) = delete;

    // Runs the box modally over `owner` until OK.
    void run(HINSTANCE instance, HWND owner);

  private:
    static INT_PTR CALLBACK dialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR handle(UINT message, WPARAM wParam, LPARAM lParam);
    void onInitDialog();
    void paint();
    // The hot area of control `id` in the dialog's client coordinates.
    RECT hotArea(int id) const;
    // The hot area under the pointer, 0 for none.
    int hotAreaAtPointer() const;

    LinkOpener& links_;
    HICON icon_;
    HWND window_ = nullptr;
    HFONT noticeFont_ = nullptr;
};

}  // namespace brisquel::win32
