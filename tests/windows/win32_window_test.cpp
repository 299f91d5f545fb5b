// The Windows program as a user meets it: started beside a plain window of another program, its
// main window is a dialog with the program's caption, shows the skin, says on its status line
// that no game was found and carries the menus every window of the program shares.

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "control/menus.h"
#include "control/window_layout.h"
#include "platform/bitmap.h"
#include "platform/win32/wide.h"
#include "resources/program_caption.h"
#include "screen/matching.h"
#include "tests/windows/test_window.h"

using namespace brisquel;
using brisquel::platform::win32::narrow;
using brisquel::platform::win32::widen;

namespace {

constexpr DWORD kStartTimeoutMs = 20'000;

std::wstring folderOfThisProgram() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

// A fresh folder holding a copy of the program, so it starts with the default settings and
// writes nothing beside the build; its news comes from a closed port of this machine.
std::wstring programInFreshFolder() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"brisquel-window-test-" +
                                std::to_wstring(GetCurrentProcessId()) + L"\\";
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring program = folder + L"brisquel.exe";
    CopyFileW((folderOfThisProgram() + L"brisquel.exe").c_str(), program.c_str(), FALSE);
    const std::string settings = "[NEWS]\r\nTickerUrl:=http://127.0.0.1:9/none\r\n";
    HANDLE file = CreateFileW((folder + L"Zentorra.ini").c_str(), GENERIC_WRITE, 0, nullptr,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, settings.data(), static_cast<DWORD>(settings.size()), &written, nullptr);
    CloseHandle(file);
    return program;
}

// The program, started in its own folder; it is ended when the test ends.
class RunningProgram {
  public:
    explicit RunningProgram(const std::wstring& program) {
        std::wstring commandLine = L"\"" + program + L"\"";
        const std::wstring folder = program.substr(0, program.find_last_of(L'\\'));
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        started_ = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                                  nullptr, folder.c_str(), &startup, &process_) != FALSE;
    }
    ~RunningProgram() {
        if (!started_) return;
        if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT)
            TerminateProcess(process_.hProcess, 1);
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool started() const { return started_; }
    DWORD id() const { return process_.dwProcessId; }
    bool endsWithin(DWORD ms, DWORD& exitCode) {
        if (!brisquel::testing::waitFor(
                [this] { return WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0; }, ms))
            return false;
        GetExitCodeProcess(process_.hProcess, &exitCode);
        return true;
    }

  private:
    PROCESS_INFORMATION process_{};
    bool started_ = false;
};

HWND mainWindowOf(DWORD processId) {
    HWND window = FindWindowW(L"#32770", widen(resources::kProgramCaption).c_str());
    if (window == nullptr || !IsWindowVisible(window)) return nullptr;
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    return owner == processId ? window : nullptr;
}

std::string menuText(HMENU menu, UINT position) {
    wchar_t text[128] = {};
    GetMenuStringW(menu, position, text, 128, MF_BYPOSITION);
    return narrow(std::wstring(text));
}

// The items of a menu as control/menus.h writes them: a separator as an empty label.
std::vector<std::string> itemsOf(HMENU menu) {
    std::vector<std::string> items;
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        items.push_back((state & MF_SEPARATOR) != 0 ? std::string() : menuText(menu, i));
    }
    return items;
}

std::vector<std::string> labelsOf(const std::vector<MenuItem>& items) {
    std::vector<std::string> labels;
    for (const MenuItem& item : items) labels.push_back(item.label);
    return labels;
}

// A 32-bit top-down picture that GDI draws into.
class DrawingSurface {
  public:
    DrawingSurface(int width, int height) : width_(width), height_(height) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        HDC screen = GetDC(nullptr);
        dc_ = CreateCompatibleDC(screen);
        ReleaseDC(nullptr, screen);
        void* bits = nullptr;
        section_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        pixels_ = static_cast<std::uint32_t*>(bits);
        old_ = SelectObject(dc_, section_);
    }
    ~DrawingSurface() {
        SelectObject(dc_, old_);
        DeleteObject(section_);
        DeleteDC(dc_);
    }
    DrawingSurface(const DrawingSurface&) = delete;
    DrawingSurface& operator=(const DrawingSurface&) = delete;

    HDC dc() const { return dc_; }
    void fill(const platform::Bitmap& picture) {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) pixels_[y * width_ + x] = picture.row(y)[x];
    }
    platform::Bitmap picture() const {
        GdiFlush();
        platform::Bitmap out(width_, height_);
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) out.row(y)[x] = pixels_[y * width_ + x] & 0xFFFFFFu;
        return out;
    }

  private:
    int width_;
    int height_;
    HDC dc_ = nullptr;
    HBITMAP section_ = nullptr;
    HGDIOBJ old_ = nullptr;
    std::uint32_t* pixels_ = nullptr;
};

// The window's client area as the screen shows it.
platform::Bitmap captureClient(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    DrawingSurface surface(client.right, client.bottom);
    HDC screen = GetDC(nullptr);
    BitBlt(surface.dc(), 0, 0, client.right, client.bottom, screen, origin.x, origin.y, SRCCOPY);
    ReleaseDC(nullptr, screen);
    return surface.picture();
}

// The skin with `text` drawn in `slot` as the main window draws its texts: Arial, 13 pixels
// high, black, from the slot's top-left corner, on one line.
platform::Bitmap skinWithText(const platform::Bitmap& skin, const std::string& text,
                              const platform::Rect& slot) {
    DrawingSurface surface(skin.width(), skin.height());
    surface.fill(skin);
    HFONT font = CreateFontW(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_SWISS, L"Arial");
    HGDIOBJ oldFont = SelectObject(surface.dc(), font);
    SetBkMode(surface.dc(), TRANSPARENT);
    SetTextColor(surface.dc(), RGB(0, 0, 0));
    RECT r{slot.left, slot.top, slot.right, slot.bottom};
    const std::wstring wide = widen(text);
    DrawTextW(surface.dc(), wide.c_str(), static_cast<int>(wide.size()), &r,
              DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(surface.dc(), oldFont);
    DeleteObject(font);
    return surface.picture();
}

int differingPixels(const platform::Bitmap& a, const platform::Bitmap& b,
                    const platform::Rect& area) {
    int differing = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            differing += a.colorAt(x, y) != b.colorAt(x, y) ? 1 : 0;
    return differing;
}

}  // namespace

// The program started beside a plain window of another program, found by its window class and
// caption; each test ends it as the user does and sees it end cleanly.
class Win32Window : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(program_.started());
        ASSERT_TRUE(brisquel::testing::waitFor(
            [this] { return (window_ = mainWindowOf(program_.id())) != nullptr; }, kStartTimeoutMs))
            << "no dialog captioned \"" << resources::kProgramCaption << "\"";
    }

    void TearDown() override {
        if (window_ == nullptr) return;
        PostMessageW(window_, WM_CLOSE, 0, 0);
        DWORD exitCode = 1;
        ASSERT_TRUE(program_.endsWithin(10'000, exitCode));
        EXPECT_EQ(exitCode, 0u);
    }

    brisquel::testing::TestWindow plain_{
        L"A plain window", {0, 560, 240, 740}, WS_OVERLAPPEDWINDOW | WS_VISIBLE};
    RunningProgram program_{programInFreshFolder()};
    HWND window_ = nullptr;
};

TEST_F(Win32Window, ShowsTheSkinWithTheStatusLineOverIt) {
    RECT client{};
    GetClientRect(window_, &client);
    EXPECT_EQ(client.right, layout::kClientWidth);
    EXPECT_EQ(client.bottom, layout::kClientHeight);

    // The status line soon says that no game was found, drawn over the skin; above the display
    // panel the skin shows pixel for pixel.
    const platform::Bitmap skin = screen::loadTemplate(156);
    const auto slots = layout::textSlots(layout::kClientWidth, layout::kClientHeight);
    const platform::Rect statusLine = slots[static_cast<std::size_t>(TextSlot::StatusLine)];
    const platform::Bitmap expected = skinWithText(skin, "Game Not Found", statusLine);
    ASSERT_NE(differingPixels(skin, expected, statusLine), 0);
    platform::Bitmap shot;
    EXPECT_TRUE(brisquel::testing::waitFor(
        [&] {
            shot = captureClient(window_);
            return differingPixels(shot, expected, statusLine) == 0;
        },
        kStartTimeoutMs))
        << differingPixels(shot, expected, statusLine) << " pixels of the status line differ";
    const platform::Rect skinTop{0, 0, layout::kClientWidth, 10};
    EXPECT_EQ(differingPixels(shot, skin, skinTop), 0);
}

TEST_F(Win32Window, CarriesTheMenusEveryWindowOfTheProgramHas) {
    HMENU bar = GetMenu(window_);
    ASSERT_NE(bar, nullptr);
    // Wine keeps a menu within the program that made it.
    if (GetMenuItemCount(bar) < 0)
        GTEST_SKIP() << "the menus of another program cannot be read here";
    const std::vector<Menu>& menus = mainMenus();
    ASSERT_EQ(GetMenuItemCount(bar), static_cast<int>(menus.size()));
    for (std::size_t i = 0; i < menus.size(); ++i) {
        EXPECT_EQ(menuText(bar, static_cast<UINT>(i)), menus[i].title);
        EXPECT_EQ(itemsOf(GetSubMenu(bar, static_cast<int>(i))), labelsOf(menus[i].items))
            << menus[i].title;
    }
}
