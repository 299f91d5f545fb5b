#pragma once

#include <windows.h>

#include <string_view>

#include "control/news_band.h"

namespace brisquel::win32 {

// The news band on the main window: a child window at the band's place, filled with the band's
// colour and the text it draws now, in the window's own font.
class NewsBandWindow final : public NewsBandView {
  public:
    NewsBandWindow(HWND parent, const NewsBand& band);
    ~NewsBandWindow() override;
    NewsBandWindow(const NewsBandWindow&) = delete;
    NewsBandWindow& operator=(const NewsBandWindow&) = delete;

    int textWidth(std::string_view text) const override;
    void setShown(bool shown) override;
    void repaint() override;

  private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void paint();

    const NewsBand& band_;
    HWND window_ = nullptr;
    HFONT font_ = nullptr;
};

}  // namespace brisquel::win32
