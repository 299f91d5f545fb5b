#include <benchmark/benchmark.h>

#include "platform/sim/sim_clock.h"
#include "platform/sim/sim_desktop.h"

using namespace brisquel::platform;

namespace {

// One capture of the game's 800 x 700 area from a browser window that shows a fixed picture,
// half covered by a second window: what every screen reading costs in a virtual-time run.
void BM_SimCaptureGameArea(benchmark::State& state) {
    SimDesktop desk;
    Bitmap page(1000, 800);
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) page.setColor(x, y, rgb(x & 0xFF, y & 0xFF, 7));
    }
    SimWindow browser;
    browser.title = "Browser";
    browser.rect = {100, 50, 1100, 850};
    browser.draw = SimWindow::picture(page);
    desk.addWindow(browser);
    SimWindow other;
    other.rect = {600, 0, 1400, 500};
    other.draw = [](Bitmap& canvas) { canvas.fill(rgb(200, 200, 200)); };
    desk.addWindow(other);
    for (auto _ : state) {
        benchmark::DoNotOptimize(desk.captureScreen({150, 100, 949, 799}));
    }
}
BENCHMARK(BM_SimCaptureGameArea)->Unit(benchmark::kMicrosecond);

// Ten minutes of virtual time with the play loop's usual timers armed.
void BM_SimClockTenMinutes(benchmark::State& state) {
    for (auto _ : state) {
        SimClock clock;
        int fired = 0;
        for (int id : {104, 105, 107, 109, 112}) {
            const std::uint32_t period = id == 112 ? 20 : id == 107 ? 1000 : 500;
            clock.setTimer(id, period, [&fired] { ++fired; });
        }
        clock.runFor(600'000);
        benchmark::DoNotOptimize(fired);
    }
}
BENCHMARK(BM_SimClockTenMinutes)->Unit(benchmark::kMillisecond);

}  // namespace
