/*
 * Runs the modal options dialog as a loop between its controls and model_. dialogProc() ties the
 * object to the window at WM_INITDIALOG and passes later messages to handle(), which puts the
 * user's changes into the model. After a change that may affect other controls, showModel() writes
 * the whole model back to the dialog. Cancel ends the dialog without saving, while OK goes through
 * model_.save().
 */
#include "app/win32/options_dialog.h"

#include <commctrl.h>
#include <commdlg.h>

#include <utility>

#include "app/win32/resource_ids.h"
#include "platform/sound/sound.h"
#include "platform/win32/wide.h"

namespace brisquel::win32 {

namespace {

// The position in this list is the stored value: choosePlayTime() receives the selected index, and
// showModel() selects by values.playTime, so index 2 means "4 hour". Reordering the entries would
// change the meaning of settings already saved.
const wchar_t* const kPlayTimes[] = {L"1 hour",  L"2 hour",  L"4 hour",    L"8 hour",
                                     L"16 hour", L"24 hour", L"Never Stop"};

std::string controlText(HWND control) {
    const int length = GetWindowTextLengthW(control);
    // The extra place takes the terminator that GetWindowTextW writes, and the resize drops it
    // again: "a.wav" needs a buffer of 6 and ends as 5 characters.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(control, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return platform::win32::narrow(text);
}

}  // namespace

// Each row ties a check box to its Settings member, so the loops in onCommand() and showModel()
// handle a new box once it has a row here.
const std::array<OptionsDialog::FlagBox, 6> OptionsDialog::kFlagBoxes = {{
    {IDC_ALWAYS_ON_TOP, &Settings::alwaysOnTop},
    {IDC_ALWAYS_HINT, &Settings::alwaysHint},
    {IDC_MINIMIZE_TO_TRAY, &Settings::minimizeToTray},
    {IDC_ALWAYS_PLAY_AGAIN, &Settings::alwaysPlayAgain},
    {IDC_PLAY_FROM_MEMORY, &Settings::smartPlay},
    {IDC_PLAY_SOUND_ON_START, &Settings::playSoundOnStart},
}};

OptionsDialog::OptionsDialog(Settings& settings, ProgramPlace place, HICON playIcon,
                             HICON browseIcon)
    : model_(settings, std::move(place)), playIcon_(playIcon), browseIcon_(browseIcon) {}

bool OptionsDialog::run(HINSTANCE instance, HWND owner) {
    // Returns only after EndDialog() or a failure to create the dialog; a failure is not IDOK and
    // so counts as false. The window is gone by then, hence the reset of window_.
    const INT_PTR result =
        DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_OPTIONS), owner, &OptionsDialog::dialogProc,
                        reinterpret_cast<LPARAM>(this));
    window_ = nullptr;
    return result == IDOK;
}

INT_PTR CALLBACK OptionsDialog::dialogProc(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        auto* self = reinterpret_cast<OptionsDialog*>(lParam);
        self->window_ = window;
        self->onInitDialog();
        return TRUE;
    }
    // Some messages, such as WM_SETFONT, come before WM_INITDIALOG has stored the pointer; FALSE
    // leaves them to the default handling.
    auto* self = reinterpret_cast<OptionsDialog*>(GetWindowLongPtrW(window, DWLP_USER));
    return self != nullptr ? self->handle(message, wParam, lParam) : FALSE;
}

void OptionsDialog::onInitDialog() {
    HWND speed = GetDlgItem(window_, IDC_SPEED);
    // The low word is the minimum, so kFastestPlaySpeed has to be the smaller number and lies at
    // the slider's low end.
    SendMessageW(speed, TBM_SETRANGE, FALSE, MAKELPARAM(kFastestPlaySpeed, kSlowestPlaySpeed));
    SendMessageW(speed, TBM_SETTICFREQ, 1, 0);
    SendDlgItemMessageW(window_, IDC_PLAY_SOUND, BM_SETIMAGE, IMAGE_ICON,
                        reinterpret_cast<LPARAM>(playIcon_));
    SendDlgItemMessageW(window_, IDC_BROWSE_SOUND, BM_SETIMAGE, IMAGE_ICON,
                        reinterpret_cast<LPARAM>(browseIcon_));
    for (const wchar_t* playTime : kPlayTimes)
        SendDlgItemMessageW(window_, IDC_PLAY_TIME, CB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(playTime));
    // Has to come last: selecting a play time needs the filled list, and the slider keeps its
    // position within the range set above.
    showModel();
}

INT_PTR OptionsDialog::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            onCommand(LOWORD(wParam), HIWORD(wParam));
            return TRUE;
        case WM_HSCROLL:
            // A trackbar reports through WM_HSCROLL with its own handle in lParam. The position is
            // asked of the control because wParam carries it only for some scroll codes.
            if (reinterpret_cast<HWND>(lParam) == GetDlgItem(window_, IDC_SPEED)) {
                model_.setPlaySpeed(
                    static_cast<int>(SendDlgItemMessageW(window_, IDC_SPEED, TBM_GETPOS, 0, 0)));
                showSpeedCaption();
            }
            return TRUE;
        default:
            return FALSE;
    }
}

void OptionsDialog::onCommand(int id, int code) {
    for (const FlagBox& box : kFlagBoxes) {
        // CheckDlgButton() sends no BN_CLICKED, so the showModel() call below does not lead back
        // here.
        if (box.id == id && code == BN_CLICKED) {
            model_.setFlag(box.flag, IsDlgButtonChecked(window_, id) == BST_CHECKED);
            showModel();
            return;
        }
    }
    switch (id) {
        case IDOK:
            onOk();
            break;
        // Escape arrives as IDCANCEL too. The edited values stay in the model and no file is
        // written.
        case IDCANCEL:
            EndDialog(window_, IDCANCEL);
            break;
        case IDC_DEFAULT:
            model_.restoreDefaults();
            showModel();
            break;
        case IDC_PLAY_SOUND: {
            const std::string sound = model_.soundToPlay();
            if (!sound.empty()) playSoundFile(sound);
            break;
        }
        case IDC_BROWSE_SOUND:
            onBrowse();
            break;
        case IDC_PLAY_TIME:
            if (code == CBN_SELCHANGE) {
                model_.choosePlayTime(static_cast<int>(
                    SendDlgItemMessageW(window_, IDC_PLAY_TIME, CB_GETCURSEL, 0, 0)));
                showModel();
            }
            break;
        case IDC_SOUND_FILE:
            // SetWindowTextW in showModel() also raises EN_CHANGE; showing_ keeps that echo out of
            // the model. Typed text needs no showModel(), since the box already holds it.
            if (code == EN_CHANGE && !showing_)
                model_.setSoundFile(controlText(GetDlgItem(window_, IDC_SOUND_FILE)));
            break;
        default:
            break;
    }
}

void OptionsDialog::showModel() {
    showing_ = true;
    const Settings& values = model_.values();
    for (const FlagBox& box : kFlagBoxes)
        CheckDlgButton(window_, box.id, values.*box.flag ? BST_CHECKED : BST_UNCHECKED);
    SendDlgItemMessageW(window_, IDC_PLAY_TIME, CB_SETCURSEL, static_cast<WPARAM>(values.playTime),
                        0);
    EnableWindow(GetDlgItem(window_, IDC_PLAY_TIME), model_.playTimeEnabled());
    SendDlgItemMessageW(window_, IDC_SPEED, TBM_SETPOS, TRUE, values.playSpeed);
    showSpeedCaption();
    HWND soundFile = GetDlgItem(window_, IDC_SOUND_FILE);
    // Text is set only when it differs, because setting it again would move the caret back to the
    // start.
    if (controlText(soundFile) != values.soundFile)
        SetWindowTextW(soundFile, platform::win32::widen(values.soundFile).c_str());
    for (int id : {IDC_SOUND_FILE, IDC_PLAY_SOUND, IDC_BROWSE_SOUND})
        EnableWindow(GetDlgItem(window_, id), model_.soundControlsEnabled());
    showing_ = false;
}

void OptionsDialog::showSpeedCaption() {
    SetDlgItemTextW(window_, IDC_SPEED_GROUP,
                    platform::win32::widen(model_.speedCaption()).c_str());
}

void OptionsDialog::onBrowse() {
    // Serves as input and output: the dialog opens with this pattern as the file name and
    // overwrites it with the chosen path.
    wchar_t name[MAX_PATH] = L"*.wav";
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = window_;
    dialog.lpstrFile = name;
    dialog.nMaxFile = MAX_PATH;
    dialog.lpstrDefExt = L"wav";
    dialog.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER | OFN_NOCHANGEDIR;
    // Zero means cancelled, failed or a path too long for the buffer; the model then keeps its
    // sound file.
    if (!GetOpenFileNameW(&dialog)) return;
    model_.setSoundFile(platform::win32::narrow(std::wstring(name)));
    showModel();
}

// A failed save brings a warning but still ends the dialog with IDOK, so run() returns true in
// both cases.
void OptionsDialog::onOk() {
    if (!model_.save()) {
        // A read-only folder or a full disk: the user learns that the choices were not kept.
        const std::wstring text =
            L"The settings could not be saved to\n" + platform::win32::widen(model_.settingsPath());
        MessageBoxW(window_, text.c_str(), L"Program options", MB_OK | MB_ICONWARNING);
    }
    EndDialog(window_, IDOK);
}

}  // namespace brisquel::win32
