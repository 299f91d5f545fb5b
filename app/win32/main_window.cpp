/*
 * Runs the main dialog and joins the assistant to it in both directions. Window messages come in
 * through dialogProc and handle and become calls on the assistant or on the window's own dialogs;
 * the assistant answers through the view methods, which store state and invalidate, leaving the
 * drawing to WM_PAINT. The buttons, the display panel and the tray icon get their windows in
 * onInitDialog, so they are of use only from then on. Whether the window is expanded decides the
 * skin offset, the button positions and whether a hint can be shown.
 */
#include "app/win32/main_window.h"

#include <string>
#include <utility>

#include "app/win32/about_box.h"
#include "app/win32/gdi_picture.h"
#include "app/win32/menu_bar.h"
#include "app/win32/news_band_view.h"
#include "app/win32/options_dialog.h"
#include "app/win32/resource_ids.h"
#include "control/bug_report.h"
#include "control/news_address.h"
#include "platform/win32/wide.h"
#include "resources/program_caption.h"
#include "screen/matching.h"

namespace brisquel::win32 {

namespace {

RECT toRect(const platform::Rect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

SIZE clientSize(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return {client.right - client.left, client.bottom - client.top};
}

// Gives the window the client size asked for, keeping its top-left corner; the menu bar is
// outside the client area.
void setClientSize(HWND window, int width, int height) {
    RECT frame{};
    GetWindowRect(window, &frame);
    const SIZE now = clientSize(window);
    // The frame is whatever the outer size has beyond the client area: an outer 316 x 339 around a
    // client 300 x 280 leaves 16 x 59, so a wanted 400 x 300 becomes 416 x 359.
    const int frameWidth = (frame.right - frame.left) - now.cx;
    const int frameHeight = (frame.bottom - frame.top) - now.cy;
    SetWindowPos(window, nullptr, 0, 0, width + frameWidth, height + frameHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The system's name and version for a bug report, as the system itself tells them.
std::string systemName() {
    using GetVersion = LONG(WINAPI*)(OSVERSIONINFOW*);
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof(version);
    // Windows' compatibility layer answers GetVersionEx with an older version; the kernel's own
    // call tells the truth.
    const auto getVersion = reinterpret_cast<GetVersion>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion")));
    // Zero is the call's success status. Versions 10, 0 and 19045 give "Windows 10.0 build 19045";
    // without them the report says just "Windows".
    if (getVersion == nullptr || getVersion(&version) != 0) return "Windows";
    return "Windows " + std::to_string(version.dwMajorVersion) + "." +
           std::to_string(version.dwMinorVersion) + " build " +
           std::to_string(version.dwBuildNumber);
}

// The text font: Arial, 13 pixels high, on every display.
HFONT makeTextFont() {
    // A negative height sets the size of the characters themselves; a positive one would set that
    // of the whole cell, leading included.
    return CreateFontW(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_SWISS, L"Arial");
}

}  // namespace

// Members are built in the order the class declares them: the assistant gets the stored place and
// this view before the window handle, buttons and texts exist, so its constructor must not call
// the view. The display panel comes later, as it takes its picture from the assistant.
MainWindow::MainWindow(const platform::Host& host, ProgramPlace place, platform::TimerHost& timers,
                       LinkOpener& links)
    : host_(host),
      place_(std::move(place)),
      timers_(timers),
      links_(links),
      assistant_(host, place_, timers, *this, links),
      icon_(makeIcon(screen::loadTemplate(kIconId))),
      playIcon_(makeIcon(screen::loadTemplate(kPlayIconId))),
      browseIcon_(makeIcon(screen::loadTemplate(kBrowseIconId))),
      textFont_(makeTextFont()),
      skin_(screen::loadTemplate(kSkinId)),
      display_(assistant_.panel()) {}

// The tray icon was made with icon_, so it goes before the icons are destroyed.
MainWindow::~MainWindow() {
    ticker_.reset();
    tray_.reset();
    if (textFont_ != nullptr) DeleteObject(textFont_);
    for (HICON icon : {icon_, playIcon_, browseIcon_}) {
        if (icon != nullptr) DestroyIcon(icon);
    }
}

// The shell's message number has to be known before the dialog starts receiving messages.
// DialogBoxParamW returns only once the dialog has ended, and it carries `this` to WM_INITDIALOG
// in its last argument.
INT_PTR MainWindow::run(HINSTANCE instance) {
    instance_ = instance;
    taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");
    return DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_MAIN), nullptr, &MainWindow::dialogProc,
                           reinterpret_cast<LPARAM>(this));
}

// Some messages arrive before WM_INITDIALOG, while DWLP_USER is still zero; FALSE leaves those to
// the dialog manager. The window handle is stored before onInitDialog because everything called
// from there uses it.
INT_PTR CALLBACK MainWindow::dialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        auto* self = reinterpret_cast<MainWindow*>(lParam);
        self->window_ = window;
        self->onInitDialog();
        return TRUE;
    }
    auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, DWLP_USER));
    return self != nullptr ? self->handle(message, wParam, lParam) : FALSE;
}

// TRUE tells the dialog manager that the message is dealt with. A result for the sender goes
// through DWLP_MSGRESULT instead, except for WM_QUERYDRAGICON, one of the few messages whose
// result a dialog procedure returns directly.
INT_PTR MainWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            paint();
            return TRUE;
        case WM_ERASEBKGND:
            // The skin covers every pixel.
            SetWindowLongPtrW(window_, DWLP_MSGRESULT, 1);
            return TRUE;
        case WM_DRAWITEM:
            onDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        case WM_COMMAND:
            onCommand(LOWORD(wParam));
            return TRUE;
        // The system uses the low four bits of the command for itself, so they are masked off:
        // 0xF022 counts as SC_MINIMIZE, 0xF020, too.
        case WM_SYSCOMMAND:
            // The window minimises as usual; the assistant hides it to the notification area
            // shortly after when the user wants.
            if ((wParam & 0xFFF0) == SC_MINIMIZE) assistant_.windowMinimized();
            return FALSE;
        case WM_QUERYDRAGICON:
            return reinterpret_cast<INT_PTR>(icon_);
        case WM_CLOSE:
            close();
            return TRUE;
        case TrayIcon::kMessage:
            onTrayNotify(wParam, lParam);
            SetWindowLongPtrW(window_, DWLP_MSGRESULT, 0);
            return TRUE;
        default:
            // The number is given out at run time and so cannot be a case label. Zero means that
            // registering failed, and it is also WM_NULL, which onTrayNotify posts; without the
            // second test that would pass for a new taskbar.
            if (message == taskbarCreated_ && taskbarCreated_ != 0) onTaskbarCreated();
            return FALSE;
    }
}

void MainWindow::onInitDialog() {
    SetWindowTextW(window_, platform::win32::widen(resources::kProgramCaption).c_str());
    SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
    SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_));
    // The menu bar is set before layoutControls measures the frame, as its height is part of what
    // is added to the client size.
    SetMenu(window_, makeMenuBar());
    autoPlayButton_.attach(GetDlgItem(window_, IDC_AUTOPLAY));
    showHintButton_.attach(GetDlgItem(window_, IDC_SHOW_HINT));
    playHintButton_.attach(GetDlgItem(window_, IDC_PLAY_HINT));
    collapseButton_.attach(GetDlgItem(window_, IDC_COLLAPSE));
    autoPlayButton_.setFaces(layout::kAutoPlayFaces);
    showHintButton_.setFaces(layout::kShowHintFaces);
    playHintButton_.setFaces(layout::kPlayHintFaces);
    collapseButton_.setFaces(layout::kCollapseFaces);
    display_.attach(GetDlgItem(window_, IDC_DISPLAY));
    tray_ = std::make_unique<TrayIcon>(window_, icon_);
    layoutControls();
    // Started after the buttons, the panel and the tray icon are in place, because the assistant's
    // calls on the view use them.
    assistant_.start();
    startTicker();
}

void MainWindow::layoutControls() {
    // The client area is the skin's size in pixels; the menu bar lies above it. Setting the
    // size twice settles a menu bar whose height changed with the first width.
    setClientSize(window_, layout::kClientWidth, layout::kClientHeight);
    setClientSize(window_, layout::kClientWidth, layout::kClientHeight);
    const auto place = [this](int id, const platform::Rect& r, bool repaint) {
        MoveWindow(GetDlgItem(window_, id), r.left, r.top, r.right - r.left, r.bottom - r.top,
                   repaint ? TRUE : FALSE);
    };
    const auto button = [&](int id, platform::Point at) {
        place(id, {at.x, at.y, at.x + layout::kButtonWidth, at.y + layout::kButtonHeight}, true);
    };
    place(IDC_DISPLAY, layout::kDisplayPanel, true);
    place(IDC_NEWS_BAND, layout::kNewsBand, false);
    button(IDC_SHOW_HINT, layout::kShowHintButton);
    button(IDC_PLAY_HINT, layout::kPlayHintButton);
    button(IDC_AUTOPLAY, layout::kAutoPlayButton);
    button(IDC_COLLAPSE, layout::kCollapseButton);
}

void MainWindow::startTicker() {
    if (newsRefusedByUser(host_.desktop)) return;
    ticker_ = std::make_unique<NewsTicker>(host_.clock, timers_, host_.pump, newsDownloader_);
    ticker_->init(
        [this](const NewsBand& band) -> std::unique_ptr<NewsBandView> {
            if (window_ == nullptr) return nullptr;
            return std::make_unique<NewsBandWindow>(window_, band);
        },
        layout::kNewsBand, tickerAddress(place_), kNewsKeys, kNewsTextColour, kNewsBandColour);
    // The refusal is asked for again once init has returned; if it holds by then, the ticker
    // exists but is not started.
    if (!newsRefusedByUser(host_.desktop)) ticker_->start();
}

void MainWindow::paint() {
    PAINTSTRUCT ps;
    HDC target = BeginPaint(window_, &ps);
    const SIZE size = clientSize(window_);
    // Painted off screen first, so the texts never flicker over a bare skin.
    HDC dc = CreateCompatibleDC(target);
    // Made to match the window's context, not the memory one: a new memory context holds a single
    // monochrome pixel, and a bitmap matched to it would have no colours.
    HBITMAP buffer = CreateCompatibleBitmap(target, size.cx, size.cy);
    HGDIOBJ oldBitmap = SelectObject(dc, buffer);

    // Skin rows start at the collapse offset while collapsed; whatever the skin does not cover
    // is black rather than undefined.
    const int sourceTop = expanded_ ? 0 : layout::kCollapseOffset;
    // With a skin of 300 rows and an offset of 100, a collapsed window has 200 rows to show; a
    // client area 220 high would get 20 black rows at the bottom.
    if (skin_.width() < size.cx || skin_.height() - sourceTop < size.cy) {
        const RECT all{0, 0, size.cx, size.cy};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
    paintPicture(dc, 0, 0, skin_, sourceTop);

    HGDIOBJ oldFont = SelectObject(dc, textFont_);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    const auto slots = layout::textSlots(size.cx, size.cy);
    for (int slot = 0; slot < kTextSlotCount; ++slot) {
        RECT r = toRect(slots[static_cast<std::size_t>(slot)]);
        const std::wstring& text = texts_[static_cast<std::size_t>(slot)];
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
                  DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    }
    SelectObject(dc, oldFont);

    BitBlt(target, 0, 0, size.cx, size.cy, dc, 0, 0, SRCCOPY);
    // A bitmap cannot be deleted while it is selected into a context, so the old one is put back
    // first.
    SelectObject(dc, oldBitmap);
    DeleteObject(buffer);
    DeleteDC(dc);
    EndPaint(window_, &ps);
}

// The item is matched by its window handle; one that belongs to none of the four buttons is left
// undrawn.
void MainWindow::onDrawItem(const DRAWITEMSTRUCT& item) {
    for (const PictureButton* button :
         {&autoPlayButton_, &showHintButton_, &playHintButton_, &collapseButton_}) {
        if (button->handle() == item.hwndItem) button->draw(item);
    }
}

// Buttons, the menu bar and the tray menu all arrive here. Ids that are not handled in the switch
// are looked up as menu commands, and those that name no command are ignored.
void MainWindow::onCommand(UINT id) {
    switch (id) {
        case IDC_AUTOPLAY:
            assistant_.toggleAutoPlay();
            return;
        case IDC_SHOW_HINT:
            assistant_.showHint();
            return;
        case IDC_PLAY_HINT:
            assistant_.playHint();
            return;
        case IDC_COLLAPSE:
            onCollapse();
            return;
        case IDCANCEL:
            // Escape ends the window as its close box does.
            close();
            return;
        default:
            break;
    }
    if (const auto command = commandOfId(id)) runCommand(*command);
}

void MainWindow::onCollapse() {
    setExpanded(!expanded_);
    // Read after setExpanded has changed expanded_. The rule is the one in showAutoPlayState: a
    // hint can be shown only while the window is expanded and automatic play is not running.
    EnableWindow(showHintButton_.handle(), expanded_ && !assistant_.autoPlayRunning());
    // The skin rows and the text slots have both moved, so the whole client area is painted again.
    InvalidateRect(window_, nullptr, FALSE);
}

// Moves everything by the collapse offset. With an offset of 100, collapsing gives a shift of
// -100: the buttons go up by 100 and the window gets 100 shorter, while paint starts the skin at
// row 100, so the buttons stay over the same part of it. The shift is relative to the current
// positions, so a call that changes nothing must return early or the buttons would wander.
void MainWindow::setExpanded(bool expanded) {
    if (expanded == expanded_) return;
    const int shift = expanded ? layout::kCollapseOffset : -layout::kCollapseOffset;
    ShowWindow(display_.handle(), expanded ? SW_SHOW : SW_HIDE);
    for (const PictureButton* button :
         {&autoPlayButton_, &showHintButton_, &playHintButton_, &collapseButton_}) {
        RECT r{};
        GetWindowRect(button->handle(), &r);
        // GetWindowRect answers in screen coordinates, while MoveWindow takes a child's position
        // in its parent's client area. Mapping two points converts both corners of the rectangle.
        MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&r), 2);
        MoveWindow(button->handle(), r.left, r.top + shift, r.right - r.left, r.bottom - r.top,
                   TRUE);
    }
    RECT frame{};
    GetWindowRect(window_, &frame);
    SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top + shift,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowTextW(collapseButton_.handle(), expanded ? L"Collapse" : L"Expand");
    expanded_ = expanded;
    collapseButton_.setFaces(expanded ? layout::kCollapseFaces : layout::kExpandFaces);
}

// The window is shown before the icon goes, so the user has one of them throughout.
void MainWindow::onRestore() {
    ShowWindow(window_, SW_RESTORE);
    tray_->remove();
}

void MainWindow::onTrayNotify(WPARAM iconId, LPARAM mouseMessage) {
    if (iconId != TrayIcon::kIconId) return;
    switch (LOWORD(mouseMessage)) {
        case WM_LBUTTONDBLCLK:
            onRestore();
            SetForegroundWindow(window_);
            break;
        case WM_RBUTTONDOWN:
        case WM_CONTEXTMENU: {
            POINT cursor{};
            GetCursorPos(&cursor);
            // Without the foreground, the menu would stay open when the user clicks elsewhere. The
            // WM_NULL posted after it belongs to the same arrangement: it makes the menu's owner
            // handle a message, so that the next menu does not vanish at once.
            SetForegroundWindow(window_);
            HMENU menu = makeTrayMenu();
            // The menu opens above and to the left of the pointer, its corner at the pointer.
            TrackPopupMenu(menu, TPM_RIGHTALIGN | TPM_BOTTOMALIGN | TPM_RIGHTBUTTON, cursor.x,
                           cursor.y, 0, window_, nullptr);
            PostMessageW(window_, WM_NULL, 0, 0);
            // The choice is sent on as WM_COMMAND and handled in onCommand by its id, so the menu
            // itself is no longer needed.
            DestroyMenu(menu);
            break;
        }
        default:
            break;
    }
}

void MainWindow::onTaskbarCreated() {
    // A notification area made anew has lost the icon: it is added again, and where it cannot
    // be the hidden window comes back as an ordinary minimised one.
    if (!tray_->shown()) return;
    tray_->remove();
    if (!tray_->show()) ShowWindow(window_, SW_SHOWMINIMIZED);
}

void MainWindow::close() {
    tray_->remove();
    // The band's window goes with the main window's.
    ticker_.reset();
    // The dialog only ends once this message has been handled; then DialogBoxParamW in run returns
    // IDCANCEL, which wWinMain counts as success.
    EndDialog(window_, IDCANCEL);
}

// Takes the rectangles from the same layout call as paint, for the client size of the moment, so
// the area invalidated is the one the text is drawn in, collapsed or not.
void MainWindow::invalidateSlot(TextSlot slot) {
    const SIZE size = clientSize(window_);
    const RECT r = toRect(layout::textSlots(size.cx, size.cy)[static_cast<std::size_t>(slot)]);
    InvalidateRect(window_, &r, FALSE);
}

// The text is kept because paint draws all the slots from texts_ each time, also when the window
// is merely uncovered.
void MainWindow::showText(TextSlot slot, const std::string& text) {
    texts_[static_cast<std::size_t>(slot)] = platform::win32::widen(text);
    invalidateSlot(slot);
}

// The picture is composed in the panel's own WM_PAINT, so several changes in a row can end in one
// painting.
void MainWindow::panelChanged() {
    InvalidateRect(display_.handle(), nullptr, FALSE);
}

void MainWindow::showAutoPlayState(bool running) {
    autoPlayButton_.setFaces(running ? layout::kStopFaces : layout::kAutoPlayFaces);
    // When automatic play stops while the window is collapsed, this button stays disabled;
    // onCollapse enables it when the window is expanded again. The play button does not depend on
    // that.
    EnableWindow(showHintButton_.handle(), !running && expanded_);
    EnableWindow(playHintButton_.handle(), !running);
    InvalidateRect(window_, nullptr, FALSE);
}

void MainWindow::setAlwaysOnTop(bool onTop) {
    if (onTop) SetForegroundWindow(window_);
    SetWindowPos(window_, onTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void MainWindow::hideToTray() {
    // Without a notification area the window would be lost once hidden: it stays minimised.
    if (!tray_->show()) return;
    ShowWindow(window_, SW_HIDE);
}

platform::WindowHandle MainWindow::ownWindow() {
    return reinterpret_cast<platform::WindowHandle>(window_);
}

platform::WindowHandle MainWindow::autoPlayButtonWindow() {
    HWND button = autoPlayButton_.handle();
    // IsWindowVisible also looks at the parents, so a main window hidden in the notification area
    // gives kNoWindow although the button itself was never hidden.
    return IsWindowVisible(button) ? reinterpret_cast<platform::WindowHandle>(button)
                                   : platform::kNoWindow;
}

bool MainWindow::bugReportOpen() {
    return bugReport_.isOpen();
}

// The notice about desktops whose windows cannot be read is for Wayland sessions only.
void MainWindow::gameNotFound() {}

void MainWindow::runCommand(Command command) {
    // The assistant has the first say; what it does not take is left for the window, and a command
    // neither knows does nothing.
    if (assistant_.runCommand(command)) return;
    switch (command) {
        case Command::ProgramOptions:
            onOptions();
            break;
        case Command::About: {
            AboutBox about(links_, icon_);
            about.run(instance_, window_);
            break;
        }
        case Command::BugReport:
            onBugReport();
            break;
        case Command::Restore:
            onRestore();
            break;
        case Command::Exit:
            close();
            break;
        default:
            break;
    }
}

void MainWindow::onOptions() {
    OptionsDialog options(assistant_.settings(), place_, playIcon_, browseIcon_);
    // The assistant hears of the options only when the dialog returns true.
    if (options.run(instance_, window_)) assistant_.optionsSaved();
}

void MainWindow::onBugReport() {
    BugReportFacts facts = assistant_.bugReportFacts("hlpmenu");
    facts.system = systemName();
    // The report window is a member, not a local like the two dialogs: it stays open after this
    // method has returned, while the main window goes on working.
    bugReport_.open(instance_, window_, composeBugReport(facts));
}

}  // namespace brisquel::win32
