// The KWin backend, run inside a headless kwin beside Chromium showing a page that changes its
// colour at each press of the mouse button (tests/kde/in_kwin.sh): the copy of the newest frame
// of the browser window's cast and that frame's age, the first frame of a new cast, KWin's
// window list (loading the script to the first list, and an activation to the list that shows
// it), and a press in the page to the first capture that shows the page changed.
#ifdef BRISQUEL_HAVE_KWIN

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>

#include "platform/kwin/kwin_client.h"
#include "platform/kwin/kwin_desktop.h"
#include "platform/kwin/kwin_windows.h"
#include "platform/portal/frame_stream.h"

namespace {

using namespace brisquel::platform;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The desktop with the browser's window in its list, or null after a minute without it.
std::unique_ptr<KWinDesktop> desktopWithBrowser(WindowHandle& browser) {
    auto desktop = KWinDesktop::create();
    if (!desktop || !desktop->waitForWindows(std::chrono::seconds(10))) return nullptr;
    const auto deadline = Clock::now() + std::chrono::minutes(1);
    while (Clock::now() < deadline) {
        for (WindowHandle w : desktop->topLevelWindows()) {
            const auto info = desktop->windowInfo(w);
            if (info && info->className == "chromium" && info->rect.right - info->rect.left > 400) {
                browser = w;
                return desktop;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return nullptr;
}

Rect inclusive(const Rect& r) {
    return {r.left, r.top, r.right - 1, r.bottom - 1};
}

// One capture of the browser's whole window, about the size of a game window, into a kept
// picture as the program captures the game window on every tick, with the age of the frame it
// copied.
void captureWindowKWin(benchmark::State& state) {
    WindowHandle browser = kNoWindow;
    const auto desktop = desktopWithBrowser(browser);
    if (!desktop) {
        state.SkipWithError("no KWin session with a browser window");
        return;
    }
    const Rect rect = inclusive(desktop->windowInfo(browser)->rect);
    desktop->captureScreen(rect);
    const FrameStream* stream = desktop->castOf(browser);
    if (!stream) {
        state.SkipWithError("KWin did not cast the window");
        return;
    }
    double ageMs = 0;
    Bitmap shot;
    for (auto _ : state) {
        desktop->captureScreenInto(rect, shot);
        benchmark::DoNotOptimize(shot.data());
        if (const auto time = stream->frameTime()) ageMs += msSince(*time);
    }
    state.counters["frame_age_ms"] = benchmark::Counter(ageMs, benchmark::Counter::kAvgIterations);
}

// From asking KWin for a window's cast to its first frame in hand.
void firstFrameKWin(benchmark::State& state) {
    const auto windows = KWinWindows::start();
    const auto client = KWinClient::connect();
    if (!windows || !client || !windows->waitForList(0, std::chrono::seconds(10))) {
        state.SkipWithError("no KWin session");
        return;
    }
    std::string id;
    for (const KWinWindow& w : windows->list().windows)
        if (w.className == "chromium") id = w.id;
    if (id.empty()) {
        state.SkipWithError("no browser window");
        return;
    }
    for (auto _ : state) {
        const std::uint32_t node = client->castWindow(id);
        auto stream = FrameStream::connect(-1, node);
        if (node == 0 || !stream || !stream->waitForFrame(std::chrono::seconds(5))) {
            state.SkipWithError("the cast gave no frame");
            return;
        }
        stream.reset();
        client->endCast(node);
    }
}

// From loading the script into KWin to the first list in hand: what Brisquel waits for once
// at its start.
void windowListStartKWin(benchmark::State& state) {
    for (auto _ : state) {
        const auto windows = KWinWindows::start();
        if (!windows || !windows->waitForList(0, std::chrono::seconds(10))) {
            state.SkipWithError("no KWin session");
            return;
        }
    }
}

// From asking KWin to activate a window to the list that shows it active: a change reaching
// Brisquel's copy of the list.
void windowListChangeKWin(benchmark::State& state) {
    const auto windows = KWinWindows::start();
    if (!windows || !windows->waitForList(0, std::chrono::seconds(10))) {
        state.SkipWithError("no KWin session");
        return;
    }
    std::vector<std::string> ids;
    for (const KWinWindow& w : windows->list().windows)
        if (!w.shell && !w.minimised) ids.push_back(w.id);
    if (ids.size() < 2) {
        state.SkipWithError("fewer than two windows to activate in turn");
        return;
    }
    std::size_t next = 0;
    for (auto _ : state) {
        const std::string& id = ids[next++ % ids.size()];
        windows->activate(id);
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        bool shown = false;
        while (!shown && Clock::now() < deadline) {
            windows->waitForList(windows->version(), std::chrono::milliseconds(100));
            for (const KWinWindow& w : windows->list().windows)
                if (w.id == id && w.active) shown = true;
        }
        if (!shown) {
            state.SkipWithError("KWin did not activate the window");
            return;
        }
    }
}

// From a press in the page (it changes the page's colour) to the first capture of the window
// that shows the new colour: the way from a turned card to Brisquel's next reading of it, the
// browser's drawing and KWin's cast included.
void pressToReadingKWin(benchmark::State& state) {
    WindowHandle browser = kNoWindow;
    const auto desktop = desktopWithBrowser(browser);
    if (!desktop) {
        state.SkipWithError("no KWin session with a browser window");
        return;
    }
    const Rect window = desktop->windowInfo(browser)->rect;
    const Rect rect = inclusive(window);
    const Point inPage{(window.left + window.right) / 2,
                       window.top + (window.bottom - window.top) * 3 / 4};
    const auto colour = [&] {
        return desktop->captureScreen(rect).colorAt(inPage.x - window.left, inPage.y - window.top);
    };
    desktop->setForegroundWindow(browser);
    const Size screen = desktop->screenSize();
    desktop->sendMouseInput(inPage.x * 65535 / (screen.width - 1),
                            inPage.y * 65535 / (screen.height - 1), kMouseMove | kMouseAbsolute);
    double totalMs = 0;
    for (auto _ : state) {
        const ColorRef before = colour();
        const auto start = Clock::now();
        desktop->sendMouseInput(0, 0, kMouseLeftDown);
        desktop->sendMouseInput(0, 0, kMouseLeftUp);
        while (colour() == before) {
            if (msSince(start) > 5000) {
                state.SkipWithError("the page did not change");
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const double ms = msSince(start);
        totalMs += ms;
        state.SetIterationTime(ms / 1000);
    }
    state.counters["press_to_reading_ms"] =
        benchmark::Counter(totalMs, benchmark::Counter::kAvgIterations);
}

BENCHMARK(captureWindowKWin)
    ->Name("captureGameSizedRect/kwin_window_cast")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(firstFrameKWin)
    ->Name("firstFrame/kwin_window_cast")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(windowListStartKWin)
    ->Name("windowList/kwin_script_start")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(windowListChangeKWin)
    ->Name("windowList/kwin_change")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(pressToReadingKWin)
    ->Name("pressToReading/kwin_chromium")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

#endif
