/*
 * Shows the report in a plain Win32 window with a read-only box and buttons to copy, save and
 * close. open() creates the window when there is none, or else reuses it with the new text.
 * Messages reach the object through a pointer stored in the window, and window_ is non-null only
 * between creation and WM_DESTROY. Copy and Save work from report_, not from the box, so open()
 * sets it first.
 */
#include "app/win32/bug_report_window.h"

#include <commdlg.h>

#include <cstring>

#include "platform/win32/wide.h"

namespace brisquel::win32 {

namespace {

constexpr int kCopyId = 100;
constexpr int kSaveId = 101;
// Shares the standard cancel id, so a cancel command closes the window like the button.
constexpr int kCloseId = IDCANCEL;
constexpr int kWidth = 520;
constexpr int kHeight = 420;
constexpr int kMargin = 8;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 24;

// Windows' text boxes and text files end their lines with CR LF.
std::wstring withWindowsLineEnds(const std::string& text) {
    std::string out;
    // Leaves room for one added CR per 16 characters; with more line ends the string just grows.
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        // Expects bare LF: "a\nb" becomes "a\r\nb", while a text that already has CR LF would get
        // a second CR.
        if (c == '\n') out += '\r';
        out += c;
    }
    return platform::win32::widen(out);
}

}  // namespace

BugReportWindow::~BugReportWindow() {
    // Sends WM_DESTROY while the object is still alive, so the handler can clear window_.
    if (window_ != nullptr) DestroyWindow(window_);
}

void BugReportWindow::open(HINSTANCE instance, HWND owner, const std::string& report) {
    report_ = report;
    if (window_ == nullptr) create(instance, owner);
    if (window_ == nullptr) return;
    SetWindowTextW(edit_, withWindowsLineEnds(report_).c_str());
    ShowWindow(window_, SW_SHOWNORMAL);
    SetForegroundWindow(window_);
}

void BugReportWindow::create(HINSTANCE instance, HWND owner) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = &BugReportWindow::windowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A class brush may be given as a system colour index plus one instead of a real brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kWindowClass;
    // A second registration of the class fails harmlessly.
    RegisterClassExW(&windowClass);
    // The last argument reaches windowProc() in the creation data. window_ stays null until this
    // call returns, so the first WM_SIZE goes to the default handling and not to layout(), whose
    // controls do not exist yet.
    window_ = CreateWindowExW(0, kWindowClass, kTitle, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                              CW_USEDEFAULT, kWidth, kHeight, owner, nullptr, instance, this);
    if (window_ == nullptr) return;
    // Controls start with zero size and get their place from layout(). For a child window the menu
    // argument carries the control id that WM_COMMAND later reports.
    const auto child = [this, instance](const wchar_t* windowClass, const wchar_t* text,
                                        DWORD style, int id) {
        HWND control =
            CreateWindowExW(0, windowClass, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0,
                            window_, reinterpret_cast<HMENU>(INT_PTR{id}), instance, nullptr);
        SendMessageW(control, WM_SETFONT,
                     reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
        return control;
    };
    edit_ =
        child(L"EDIT", L"",
              WS_BORDER | WS_VSCROLL | WS_TABSTOP | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 0);
    copy_ = child(L"BUTTON", L"&Copy", WS_TABSTOP | BS_PUSHBUTTON, kCopyId);
    save_ = child(L"BUTTON", L"&Save...", WS_TABSTOP | BS_PUSHBUTTON, kSaveId);
    close_ = child(L"BUTTON", L"Close", WS_TABSTOP | BS_PUSHBUTTON, kCloseId);
    layout();
}

void BugReportWindow::layout() {
    RECT client{};
    GetClientRect(window_, &client);
    // Buttons keep to the bottom edge and the box takes the rest. In a client area of 500 by 380
    // they start at 348, the box is 484 wide and 332 high and ends at 340, one margin above them,
    // and Close starts at 412.
    const int buttonsTop = client.bottom - kMargin - kButtonHeight;
    MoveWindow(edit_, kMargin, kMargin, client.right - 2 * kMargin, buttonsTop - 2 * kMargin, TRUE);
    MoveWindow(copy_, kMargin, buttonsTop, kButtonWidth, kButtonHeight, TRUE);
    MoveWindow(save_, 2 * kMargin + kButtonWidth, buttonsTop, kButtonWidth, kButtonHeight, TRUE);
    MoveWindow(close_, client.right - kMargin - kButtonWidth, buttonsTop, kButtonWidth,
               kButtonHeight, TRUE);
}

void BugReportWindow::copyReport() const {
    const std::wstring text = withWindowsLineEnds(report_);
    if (!OpenClipboard(window_)) return;
    // Also makes window_ the clipboard's owner, which must happen before data is set.
    EmptyClipboard();
    // Counts the terminating null, which CF_UNICODETEXT needs: "ab" takes three characters, 6
    // bytes.
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    // The clipboard requires movable memory, hence the lock around the copy and the unlock before
    // it is handed over.
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        std::memcpy(GlobalLock(memory), text.c_str(), bytes);
        GlobalUnlock(memory);
        // The clipboard owns the memory once it took it.
        if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
    }
    CloseClipboard();
}

void BugReportWindow::saveReport() const {
    // Holds the suggested name at first and the chosen path once the dialog returns.
    wchar_t name[MAX_PATH] = L"brisquel-bug-report.txt";
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = window_;
    // The filter is a list of pairs that ends with an empty string; the literal's own terminator
    // supplies the second null.
    dialog.lpstrFilter = L"Text files (*.txt)\0*.txt\0";
    dialog.lpstrFile = name;
    dialog.nMaxFile = MAX_PATH;
    dialog.lpstrTitle = L"Save bug report";
    dialog.lpstrDefExt = L"txt";
    // OFN_NOCHANGEDIR keeps browsing from changing the program's current directory, on which
    // relative paths depend.
    dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
    // False also when the user cancels; nothing is written then.
    if (!GetSaveFileNameW(&dialog)) return;
    HANDLE file =
        CreateFileW(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    const std::string text = platform::win32::narrow(withWindowsLineEnds(report_));
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
}

LRESULT CALLBACK BugReportWindow::windowProc(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
    // The creation data comes only with this message and WM_CREATE, so the pointer is stored here
    // for the messages that follow.
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<BugReportWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Covers messages before the pointer is stored, those during creation, and those after
    // WM_DESTROY has cleared window_, such as WM_NCDESTROY.
    if (self == nullptr || self->window_ != window)
        return DefWindowProcW(window, message, wParam, lParam);
    return self->handle(message, wParam, lParam);
}

LRESULT BugReportWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SIZE:
            layout();
            return 0;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case kCopyId:
                    copyReport();
                    return 0;
                case kSaveId:
                    saveReport();
                    return 0;
                case kCloseId:
                    // Runs the WM_DESTROY case below before it returns, so window_ is already null
                    // here and must not be used again.
                    DestroyWindow(window_);
                    return 0;
                default:
                    break;
            }
            break;
        case WM_DESTROY:
            // Makes the next open() create a new window; the child windows are destroyed along
            // with this one.
            window_ = nullptr;
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace brisquel::win32
