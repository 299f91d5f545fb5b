// The practice game's native window as Brisquel meets it on Windows: found by its caption,
// read pixel for pixel, clicked where it is meant to be, its events on standard output.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "platform/win32/wide.h"
#include "platform/win32/win32_desktop.h"
#include "practice/practice_game.h"
#include "tests/windows/test_window.h"

using namespace brisquel::platform;
using brisquel::testing::waitFor;

namespace {

// The practice program, started with its standard output read into a string.
class PracticeProgram {
  public:
    explicit PracticeProgram(const std::string& arguments) {
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        HANDLE writeEnd = nullptr;
        CreatePipe(&readEnd_, &writeEnd, &inherit, 0);
        // Both ends were created inheritable for the child's sake, but it needs just the writing
        // one.
        SetHandleInformation(readEnd_, HANDLE_FLAG_INHERIT, 0);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = writeEnd;
        startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        const std::wstring program =
            std::filesystem::absolute(BRISQUEL_PRACTICE).make_preferred().wstring();
        // CreateProcessW may write into the command line, hence a modifiable string; the quotes
        // keep a path with spaces in one piece.
        std::wstring command = L"\"" + program + L"\" " + win32::widen(arguments);
        started_ = CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, TRUE, 0,
                                  nullptr, nullptr, &startup, &process_) != FALSE;
        // The pipe reports its end only after the last writing handle is closed. With this one
        // left open, the reader would still wait after the program ended and the join in the
        // destructor would hang.
        CloseHandle(writeEnd);
        // Reading goes on in the background so the program does not block on a full pipe while the
        // test is busy elsewhere. The lock is taken after ReadFile returns, so output() does not
        // wait for new data.
        reader_ = std::thread([this] {
            char buffer[4096];
            DWORD n = 0;
            while (ReadFile(readEnd_, buffer, sizeof buffer, &n, nullptr) && n > 0) {
                const std::lock_guard lock(mutex_);
                output_.append(buffer, n);
            }
        });
    }
    // The order matters: ending the program closes its side of the pipe, that ends the reader's
    // loop, and only then can the join return and the reading handle be closed.
    ~PracticeProgram() {
        if (started_) {
            if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
                TerminateProcess(process_.hProcess, 1);
            }
            CloseHandle(process_.hThread);
            CloseHandle(process_.hProcess);
        }
        reader_.join();
        CloseHandle(readEnd_);
    }

    bool started() const { return started_; }
    std::string output() {
        const std::lock_guard lock(mutex_);
        return output_;
    }
    // Waits for the program to end; its exit status, or nothing when it does not end in time.
    std::optional<DWORD> exitStatus(DWORD timeoutMs) const {
        // A wait that fails counts as not ended, just like one that times out.
        if (WaitForSingleObject(process_.hProcess, timeoutMs) != WAIT_OBJECT_0) return {};
        DWORD status = 0;
        GetExitCodeProcess(process_.hProcess, &status);
        return status;
    }

  private:
    HANDLE readEnd_ = nullptr;
    PROCESS_INFORMATION process_{};
    bool started_ = false;
    std::mutex mutex_;
    std::string output_;
    std::thread reader_;
};

// Turns a pixel into the 0 to 65535 range of absolute mouse input, fractions cut off: pixel 100 of
// 1920 gives 65535 / 1919 * 100 = 3415. The extent must be greater than 1.
std::int32_t normalised(std::int32_t p, std::int32_t extent) {
    return static_cast<std::int32_t>(65535.0 / (extent - 1) * p);
}

}  // namespace

TEST(PracticeWindow, IsFoundReadAndClickedExactly) {
    Win32Desktop desktop;
    const Size screen = desktop.screenSize();
    // The pointer away from where the window opens, so no button shows its hover look.
    desktop.sendMouseInput(normalised(screen.width - 1, screen.width),
                           normalised(screen.height - 1, screen.height),
                           kMouseMove | kMouseAbsolute);
    PracticeProgram program("--seed 3");
    ASSERT_TRUE(program.started());

    WindowHandle game = kNoWindow;
    ASSERT_TRUE(waitFor(
        [&] {
            for (const WindowHandle w : desktop.topLevelWindows()) {
                const auto info = desktop.windowInfo(w);
                // Class name and owning process are checked along with the caption, so a window
                // that merely shares the title is not taken.
                if (info && info->visible && info->title == "Brisquel Practice" &&
                    info->className == "BrisquelPractice" && !info->ownProcess) {
                    game = w;
                }
            }
            return game != kNoWindow;
        },
        15000));
    const HWND hwnd = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(game));
    // Client coordinates start inside the frame and caption, so the capture and the click below
    // are measured from the game's own picture.
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);

    Bitmap expected;
    // Rendered in this process from the same seed the program was started with; another seed here
    // could give another first frame.
    brisquel::practice::PracticeGame(brisquel::practice::Options{.seed = 3}).render(expected);
    Bitmap shot;
    EXPECT_TRUE(waitFor([&] {
        // The rectangle includes its last row and column, hence the - 1: ten columns from 100 end
        // at 109. The capture is repeated because the window can be visible before it has painted.
        shot = desktop.captureScreen({origin.x, origin.y, origin.x + expected.width() - 1,
                                      origin.y + expected.height() - 1});
        return shot == expected;
    })) << "the window never showed the game's first frame exactly";

    // A click beside every button lands where it was sent: the game reports the miss there.
    desktop.setForegroundWindow(game);
    const Point miss{origin.x + 7, origin.y + 9};
    desktop.sendMouseInput(normalised(miss.x, screen.width), normalised(miss.y, screen.height),
                           kMouseMove | kMouseAbsolute);
    // Without the move flag the zeros are no position: the button goes down and up where the
    // pointer was just put.
    desktop.sendMouseInput(0, 0, kMouseLeftDown);
    desktop.sendMouseInput(0, 0, kMouseLeftUp);
    EXPECT_TRUE(waitFor([&] {
        return program.output().find("\"event\":\"miss\"") != std::string::npos;
    })) << program.output();
    EXPECT_NE(program.output().find("\"x\":7,\"y\":9"), std::string::npos) << program.output();

    // Posted, not sent, so the test does not wait inside the other process's window procedure.
    // Status 0 shows that the program ended by itself, since the destructor's termination would
    // give 1.
    PostMessageW(hwnd, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.exitStatus(10000), 0u);
}
