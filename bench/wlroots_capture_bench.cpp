// Screen capture speed on a wlroots compositor (wlr-screencopy into a reused shared-memory
// buffer); built only where the wlroots backend exists, run inside a sway session.
#ifdef BRISQUEL_HAVE_WLROOTS

#include <benchmark/benchmark.h>

#include "platform/wayland/wlroots_desktop.h"

namespace {

using brisquel::platform::WlrootsDesktop;

// One capture of an 800 x 700 rectangle, about the size of a game window.
void captureGameSizedRectWlroots(benchmark::State& state) {
    const auto desktop = WlrootsDesktop::create();
    if (desktop == nullptr) {
        state.SkipWithError("no wlroots compositor with sway's IPC");
        return;
    }
    const auto screen = desktop->screenSize();
    if (screen.width < 800 || screen.height < 700) {
        state.SkipWithError("the screen is smaller than 800 x 700");
        return;
    }
    for (auto _ : state) {
        auto shot = desktop->captureScreen({0, 0, 799, 699});
        benchmark::DoNotOptimize(shot.data());
    }
}

BENCHMARK(captureGameSizedRectWlroots)
    ->Name("captureGameSizedRect/wlroots_screencopy")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

#endif
