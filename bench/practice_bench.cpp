#include <benchmark/benchmark.h>

#include "practice/perfect_player.h"
#include "practice/practice_game.h"
#include "practice/renderer.h"
#include "practice/template_cuts.h"

namespace {

using namespace brisquel::practice;

// One frame of each screen, as the window and the simulated desktop draw it on every capture.
void BM_PracticeRenderFrame(benchmark::State& state) {
    const Scene scene = kAllScenes[state.range(0)];
    const GameView view = showcaseView(scene);
    brisquel::platform::Bitmap frame;
    for (auto _ : state) {
        renderView(view, frame);
        benchmark::DoNotOptimize(frame.data());
    }
    state.SetLabel(std::string(sceneName(scene)));
}
BENCHMARK(BM_PracticeRenderFrame)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);

// A whole game of the rules with the perfect player, without drawing.
void BM_PracticeWholeGame(benchmark::State& state) {
    for (auto _ : state) {
        PracticeGame game({.seed = 7, .memorizeMs = 1000});
        std::uint32_t now = 0;
        while (game.gamesFinished() == 0) {
            now += 100;
            game.tick(now);
            if (auto move = perfectMove(game.view())) game.click(*move, now);
        }
        benchmark::DoNotOptimize(game.view().score);
    }
}
BENCHMARK(BM_PracticeWholeGame)->Unit(benchmark::kMicrosecond);

// Cutting every template picture, as the build does once.
void BM_PracticeCutTemplates(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(cutTemplates());
}
BENCHMARK(BM_PracticeCutTemplates)->Unit(benchmark::kMillisecond);

}  // namespace
