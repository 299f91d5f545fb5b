#pragma once

#include <windows.h>

#include <array>

#include "control/options_model.h"

namespace brisquel::win32 {

// The options dialog (template 130, "Program options"): a view of the options being edited. It
// shows the model after every change, hands each change of a control to the model, and on OK
// writes the settings file.
class OptionsDialog {
  public:
    // Edits a copy of `settings`; the play-speed repair reaches `settings` itself. The icons
    // are those of the sound buttons.
    OptionsDialog(Settings& settings, ProgramPlace place, HICON playIcon, HICON browseIcon);
    OptionsDialog(const OptionsDialog&) = delete;
    OptionsDialog& operator=(const OptionsDialog&) = delete;

    // Runs the dialog modally over `owner`; true when it ended with OK.
    bool run(HINSTANCE instance, HWND owner);

  private:
    struct FlagBox {
        int id;
        bool Settings::*flag;
    };

    static INT_PTR CALLBACK dialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR handle(UINT message, WPARAM wParam, LPARAM lParam);
    void onInitDialog();
    void onCommand(int id, int code);
    void showModel();
    void showSpeedCaption();
    void onBrowse();
    void onOk();

    static const std::array<FlagBox, 6> kFlagBoxes;

    OptionsModel model_;
    HICON playIcon_;
    HICON browseIcon_;
    HWND window_ = nullptr;
    // Set while the dialog writes the model into its controls, whose change notices then are
    // not the user's.
    bool showing_ = false;
};

}  // namespace brisquel::win32
