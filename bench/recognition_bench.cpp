#include <benchmark/benchmark.h>

#include "bench/practice_window.h"
#include "platform/host.h"
#include "screen/game_screen.h"

namespace {

using namespace brisquel;

// Reading the score and the tokens won from a located end-of-game box: the digit recognition
// of two number rectangles of the latest capture.
void BM_EndBoxNumbers(benchmark::State& state) {
    platform::SimDesktop desktop;
    desktop.addWindow(bench::pictureWindow(bench::practiceFrame(practice::Scene::EndBox)));
    platform::VirtualClock clock;
    desktop.setClock(clock);
    platform::NoPump pump;
    {
        GameState game;
        screen::GameScreen screen(game, {desktop, clock, pump});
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
}
BENCHMARK(BM_EndBoxNumbers)->Unit(benchmark::kMicrosecond);

}  // namespace
