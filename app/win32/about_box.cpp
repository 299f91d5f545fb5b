/*
 * Shows the modal About box and draws its two links by hand. run() passes the object to
 * dialogProc(), which stores it with the window and sends later messages to handle(). Painting,
 * the hand cursor and clicks all take their rectangles from hotArea(), so the drawn text and the
 * place that reacts to it stay together.
 */
#include "app/win32/about_box.h"

#include <string>
#include <utility>

#include "app/win32/resource_ids.h"
#include "control/site_addresses.h"
#include "platform/win32/wide.h"
#include "resources/program_caption.h"

namespace brisquel::win32 {

namespace {

constexpr COLORREF kLinkColour = RGB(0, 0, 255);

const wchar_t* const kLegalNotice =
    L"Provided as is, without warranty of any kind. Use it at your own risk and within the "
    L"rules of the sites you play on.";
const wchar_t* const kNamesNotice =
    L"Pogo and the other game and site names belong to their owners, who do not make, endorse "
    L"or support Brisquel.";

}  // namespace

AboutBox::~AboutBox() {
    // The controls use the font without owning it, so it is freed only here, after the modal run()
    // has returned.
    if (noticeFont_ != nullptr) DeleteObject(noticeFont_);
}

void AboutBox::run(HINSTANCE instance, HWND owner) {
    // Returns only after EndDialog(), so the object outlives each message that reaches it through
    // the stored pointer.
    DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_ABOUT), owner, &AboutBox::dialogProc,
                    reinterpret_cast<LPARAM>(this));
    window_ = nullptr;
}

INT_PTR CALLBACK AboutBox::dialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // Stored before onInitDialog(), whose calls can already send messages back to this
        // procedure.
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        auto* self = reinterpret_cast<AboutBox*>(lParam);
        self->window_ = window;
        self->onInitDialog();
        return TRUE;
    }
    // Messages that come before WM_INITDIALOG find no pointer yet and get the default handling.
    auto* self = reinterpret_cast<AboutBox*>(GetWindowLongPtrW(window, DWLP_USER));
    return self != nullptr ? self->handle(message, wParam, lParam) : FALSE;
}

void AboutBox::onInitDialog() {
    SendDlgItemMessageW(window_, IDC_ABOUT_ICON, STM_SETICON, reinterpret_cast<WPARAM>(icon_), 0);
    SetDlgItemTextW(window_, IDC_ABOUT_CAPTION,
                    platform::win32::widen(resources::kProgramCaption).c_str());
    // The notices take a small extra-light font of the system's choice.
    noticeFont_ = CreateFontW(11, 5, 0, 0, FW_EXTRALIGHT, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                              OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                              DEFAULT_PITCH, nullptr);
    for (const auto& [id, text] :
         {std::pair{IDC_ABOUT_LEGAL, kLegalNotice}, std::pair{IDC_ABOUT_NAMES, kNamesNotice}}) {
        SendDlgItemMessageW(window_, id, WM_SETFONT, reinterpret_cast<WPARAM>(noticeFont_), TRUE);
        SetDlgItemTextW(window_, id, text);
    }
}

INT_PTR AboutBox::handle(UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_PAINT:
            paint();
            return TRUE;
        case WM_SETCURSOR:
            if (hotAreaAtPointer() != 0) {
                SetCursor(LoadCursorW(nullptr, IDC_HAND));
                // A dialog procedure's own return value only says that the message was handled;
                // the result goes into DWLP_MSGRESULT. Without it the default handling could put
                // the arrow back.
                SetWindowLongPtrW(window_, DWLP_MSGRESULT, TRUE);
                return TRUE;
            }
            return FALSE;
        case WM_LBUTTONDOWN:
            if (hotAreaAtPointer() == IDC_ABOUT_WEBSITE) links_.open(makerSite());
            if (hotAreaAtPointer() == IDC_ABOUT_CONTACT)
                links_.open(makerPage("/contact-support.php"));
            return FALSE;
        case WM_COMMAND:
            // IDCANCEL arrives from the Esc key and the title bar's close button, so these end the
            // box as OK does.
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
                EndDialog(window_, LOWORD(wParam));
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}

RECT AboutBox::hotArea(int id) const {
    RECT area{};
    GetWindowRect(GetDlgItem(window_, id), &area);
    // Maps both corners from screen to client coordinates. With the client origin at (300, 200), a
    // control from (340, 260) to (440, 280) becomes (40, 60) to (140, 80).
    MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&area), 2);
    return area;
}

int AboutBox::hotAreaAtPointer() const {
    POINT cursor{};
    GetCursorPos(&cursor);
    ScreenToClient(window_, &cursor);
    for (int id : {IDC_ABOUT_WEBSITE, IDC_ABOUT_CONTACT}) {
        const RECT area = hotArea(id);
        // The right and bottom edges lie outside: in an area from (40, 60) to (140, 80), x = 139
        // hits and x = 140 does not.
        if (PtInRect(&area, cursor)) return id;
    }
    return 0;
}

void AboutBox::paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window_, &ps);
    // Draws in the dialog's own font. The previous font is selected again before EndPaint(), so
    // the device context goes back as it came.
    HGDIOBJ oldFont =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(window_, WM_GETFONT, 0, 0)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kLinkColour);
    for (const auto& [id, text] : {std::pair{IDC_ABOUT_WEBSITE, makerSiteName()},
                                   std::pair{IDC_ABOUT_CONTACT, supportEmail()}}) {
        RECT area = hotArea(id);
        const std::wstring wide = platform::win32::widen(text);
        // DT_NOPREFIX keeps an ampersand in the text from turning into an underline.
        DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &area,
                  DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    SelectObject(dc, oldFont);
    EndPaint(window_, &ps);
}

}  // namespace brisquel::win32
