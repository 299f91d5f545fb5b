// Screen capture speed on the real X server; built only where the X11 backend exists.
#ifdef BRISQUEL_HAVE_X11

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/x11/x11_desktop.h"

namespace {

using brisquel::platform::CaptureMethod;
using brisquel::platform::X11Desktop;

// One capture of an 800 x 700 rectangle, about the size of a game window.
void captureGameSizedRect(benchmark::State& state, CaptureMethod method) {
    const auto desktop = std::getenv("DISPLAY") != nullptr ? X11Desktop::create(method) : nullptr;
    if (desktop == nullptr) {
        state.SkipWithError("no X display");
        return;
    }
    if (method == CaptureMethod::SharedMemory && !desktop->capturesThroughSharedMemory()) {
        state.SkipWithError("the X server offers no shared memory");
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

BENCHMARK_CAPTURE(captureGameSizedRect, shared_memory, CaptureMethod::SharedMemory)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(captureGameSizedRect, plain, CaptureMethod::Plain)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

#endif
