#include <benchmark/benchmark.h>

#include <thread>

#include "engine/card_memory.h"
#include "engine/engine.h"
#include "engine/screen_type.h"

namespace {

using namespace brisquel;

// A main board in mid-game: two cards turned up that pair with nothing showing, half the
// cells face down with remembered faces, the rest showing faces, wildcards and specials.
void setUpMidGame() {
    mainBoard.assign(kMainCells, mainType{});
    resetMainMemory();
    resetLetterMemory();
    letterBoard.clear();
    for (int k = 0; k < kMainCells; ++k) {
        mainType& cell = mainBoard[static_cast<std::size_t>(k)];
        cell.x = 20 + 48 * (k % kMainColumns);
        cell.y = 40 + 56 * (k / kMainColumns);
        const bool faceDown = k % 2 == 1;
        cell.symbol = faceDown ? '$' : '.';
        cell.faceId = faceDown ? -1 : 1000 + k;
        rememberMainCell(k, {2000 + k, false, '.', cell.x, cell.y});
    }
    mainBoard[0].highlighted = true;
    mainBoard[2].highlighted = true;
    mainBoard[10].symbol = '&';
    rememberMainCell(10, mainBoard[10]);
    screenType = 5;
}

void BM_DecideActionsWithSearch(benchmark::State& state) {
    setUpMidGame();
    Engine engine;
    const std::string status = "............";
    for (auto _ : state) {
        rethinkRequested = true;
        benchmark::DoNotOptimize(engine.decideActions(status));
        while (thinking.load()) std::this_thread::yield();
    }
    benchmark::DoNotOptimize(chosenCard.load());
}
BENCHMARK(BM_DecideActionsWithSearch)->Unit(benchmark::kNanosecond);

void BM_DecideActionsNothingChanged(benchmark::State& state) {
    setUpMidGame();
    Engine engine;
    const std::string status = "............";
    engine.decideActions(status);
    while (thinking.load()) std::this_thread::yield();
    for (auto _ : state) benchmark::DoNotOptimize(engine.decideActions(status));
}
BENCHMARK(BM_DecideActionsNothingChanged)->Unit(benchmark::kNanosecond);

void BM_ChooseCard(benchmark::State& state) {
    setUpMidGame();
    copyList(mainBoard, solverMainBoard);
    copyList(mainMemory, solverMainMemory);
    for (auto _ : state) benchmark::DoNotOptimize(chooseCard());
}
BENCHMARK(BM_ChooseCard)->Unit(benchmark::kNanosecond);

}  // namespace
