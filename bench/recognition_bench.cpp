#include <benchmark/benchmark.h>

#include "platform/context.h"
#include "platform/sim/sim_desktop.h"
#include "practice/layout.h"
#include "practice/renderer.h"
#include "practice/template_cuts.h"
#include "screen/game_screen.h"

namespace {

using namespace brisquel;

// Reading the score and the tokens won from a located end-of-game box: the digit recognition
// of two number rectangles of the latest capture.
void BM_EndBoxNumbers(benchmark::State& state) {
    platform::Bitmap frame;
    practice::renderView(practice::showcaseView(practice::Scene::EndBox), frame);
    platform::SimDesktop desktop;
    platform::SimWindow window;
    window.title = "Practice";
    window.className = "Navigator";
    window.rect = {40, 30, 40 + frame.width(), 30 + frame.height()};
    window.draw = platform::SimWindow::picture(frame);
    desktop.addWindow(window);
    platform::VirtualClock clock;
    platform::setDesktop(&desktop);
    platform::setClock(&clock);
    {
        screen::GameScreen screen;
        for (int attempt = 0; attempt < 7 && !screen.isReady(); ++attempt)
            screen.readScreenStatus();
        if (!screen.isReady()) {
            state.SkipWithError("end box not located");
        } else {
            for (auto _ : state) {
                benchmark::DoNotOptimize(screen.readScore());
                benchmark::DoNotOptimize(screen.readTokensWon());
            }
        }
    }
    platform::setDesktop(nullptr);
    platform::setClock(nullptr);
}
BENCHMARK(BM_EndBoxNumbers)->Unit(benchmark::kMicrosecond);

}  // namespace
