// Capture on the portal backend, run inside a GNOME session (headless mutter): the copy of the
// newest frame of the PipeWire stream, how old that frame is when a capture copies it, and how
// long the first frame takes after the session starts. The session is GNOME's compositor's own
// (no dialog to answer); the stream and the copy are the ones the portal session uses.
#ifdef BRISQUEL_HAVE_PORTAL

#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/portal/frame_stream.h"
#include "platform/portal/mutter_session.h"
#include "platform/portal/portal_desktop.h"

namespace {

using brisquel::platform::MutterSession;
using brisquel::platform::PortalDesktop;
using Clock = std::chrono::steady_clock;

// One capture of an 800 x 700 rectangle, about the size of a game window, with the age of the
// frame it copied.
void captureGameSizedRectPortal(benchmark::State& state) {
    const auto desktop = PortalDesktop::over(MutterSession::start("Meta-0"));
    if (desktop == nullptr || desktop->stream() == nullptr) {
        state.SkipWithError("no GNOME session with a screen-cast stream");
        return;
    }
    double ageMs = 0;
    for (auto _ : state) {
        auto shot = desktop->captureScreen({0, 0, 799, 699});
        benchmark::DoNotOptimize(shot.data());
        if (const auto time = desktop->stream()->frameTime())
            ageMs += std::chrono::duration<double, std::milli>(Clock::now() - *time).count();
    }
    state.counters["frame_age_ms"] = benchmark::Counter(ageMs, benchmark::Counter::kAvgIterations);
}

// From asking for the session to the first frame in hand.
void firstFramePortal(benchmark::State& state) {
    for (auto _ : state) {
        const auto desktop = PortalDesktop::over(MutterSession::start("Meta-0"));
        if (desktop == nullptr || desktop->stream() == nullptr) {
            state.SkipWithError("no GNOME session with a screen-cast stream");
            return;
        }
        benchmark::DoNotOptimize(desktop->stream()->frameTime());
    }
}

BENCHMARK(captureGameSizedRectPortal)
    ->Name("captureGameSizedRect/portal_newest_frame")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(firstFramePortal)
    ->Name("firstFrame/portal")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

#endif
