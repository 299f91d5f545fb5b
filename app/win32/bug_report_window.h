#pragma once

#include <windows.h>

#include <string>

namespace brisquel::win32 {

// The top-level window "Send Bug Report" (window class "libBRDlg"): the report in a read-only
// box, with Copy, Save and Close. Nothing is sent anywhere. User-interface thread only.
class BugReportWindow {
  public:
    static constexpr const wchar_t* kWindowClass = L"libBRDlg";
    static constexpr const wchar_t* kTitle = L"Send Bug Report";

    BugReportWindow() = default;
    ~BugReportWindow();
    BugReportWindow(const BugReportWindow&) = delete;
    BugReportWindow& operator=(const BugReportWindow&) = delete;

    // Opens the window with `report`, or shows the open one with it in front. The window
    // belongs to `owner` and stays in front of it, also of one that stays on top.
    void open(HINSTANCE instance, HWND owner, const std::string& report);
    bool isOpen() const { return window_ != nullptr; }

  private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void create(HINSTANCE instance, HWND owner);
    void layout();
    void copyReport() const;
    void saveReport() const;

    HWND window_ = nullptr;
    HWND edit_ = nullptr;
    HWND copy_ = nullptr;
    HWND save_ = nullptr;
    HWND close_ = nullptr;
    std::string report_;
};

}  // namespace brisquel::win32
