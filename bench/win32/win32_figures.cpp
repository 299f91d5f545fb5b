// brisquel-win32-figures [CARDS]: beside the practice game's window on its title screen, through
// the Win32 backend, times the capture of the game's area (the client area of the window) into
// a kept picture, as the play loop captures it on every tick: five runs of 200 captures, the
// median of the runs' mean wall time and of this program's processor time per capture. Then it
// turns CARDS cards and times each click to the first reading that shows it face up. Under Wine
// these are Wine's figures, not those of Windows. Prints "name value unit" lines.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "bench/turn_reading/turn_cards.h"
#include "platform/win32/win32_desktop.h"

namespace {

using namespace brisquel;
using Clock = std::chrono::steady_clock;

constexpr int kRuns = 5;
constexpr int kCapturesPerRun = 200;

// The practice game's window, waited for at most 20 s.
platform::WindowHandle findGame(platform::Desktop& desktop) {
    const auto start = Clock::now();
    while (Clock::now() - start < std::chrono::seconds(20)) {
        for (const platform::WindowHandle w : desktop.topLevelWindows()) {
            const auto info = desktop.windowInfo(w);
            if (info && info->visible && info->title == "Brisquel Practice" &&
                info->className == "BrisquelPractice" && !info->ownProcess) {
                return w;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return platform::kNoWindow;
}

// This thread's processor time, user and kernel, in milliseconds.
double threadProcessorMs() {
    FILETIME created, exited, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    const auto ticks = [](const FILETIME& t) {
        return (static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    return (ticks(kernel) + ticks(user)) / 10'000.0;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int cards = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    platform::Win32Desktop desktop;
    const platform::WindowHandle game = findGame(desktop);
    if (game == platform::kNoWindow) {
        std::fprintf(stderr, "win32-figures: the practice game's window was not found\n");
        return 1;
    }
    const HWND hwnd = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(game));
    RECT client{};
    GetClientRect(hwnd, &client);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    const platform::Rect area{origin.x, origin.y, origin.x + client.right - 1,
                              origin.y + client.bottom - 1};

    platform::Bitmap kept;
    std::vector<double> wallMs;
    std::vector<double> processorMs;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = Clock::now();
        const double processorStart = threadProcessorMs();
        for (int i = 0; i < kCapturesPerRun; ++i) desktop.captureScreenInto(area, kept);
        wallMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count() /
                         kCapturesPerRun);
        processorMs.push_back((threadProcessorMs() - processorStart) / kCapturesPerRun);
    }
    if (kept.width() != client.right || kept.height() != client.bottom) {
        std::fprintf(stderr, "win32-figures: the capture of the game's area failed\n");
        return 1;
    }
    std::printf("capture_area %ldx%ld\n", client.right, client.bottom);
    std::printf("capture_median %.3f ms\n", median(wallMs));
    std::printf("capture_processor_median %.3f ms\n", median(processorMs));
    std::printf("capture_runs %d runs of %d captures\n", kRuns, kCapturesPerRun);
    std::fflush(stdout);
    return bench::turnCardsAndReport(desktop, cards, "win32-figures");
}
