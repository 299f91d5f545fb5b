/*
 * Times the choice of the next card on one synthetic mid-game board: through an Engine that is
 * asked to think again in each pass, through an Engine whose input stays the same, and by a direct
 * call of chooseCard. Engine can still be thinking after decideActions returns, so the callers
 * poll thinking() until the search is over.
 */
#include <benchmark/benchmark.h>

#include <thread>

#include "engine/card_memory.h"
#include "engine/engine.h"
#include "engine/game_state.h"

namespace {

using namespace brisquel;

// A main board in mid-game: two cards turned up that pair with nothing showing, half the
// cells face down with remembered faces, the rest showing faces, wildcards and specials.
void setUpMidGame(GameState& game) {
    CardBoards& boards = game.boards;
    boards.mainBoard.assign(kMainCells, CardCell{});
    boards.resetMainMemory();
    boards.resetLetterMemory();
    boards.letterBoard.clear();
    for (int k = 0; k < kMainCells; ++k) {
        CardCell& cell = boards.mainBoard[static_cast<std::size_t>(k)];
        cell.x = 20 + 48 * (k % kMainColumns);
        cell.y = 40 + 56 * (k / kMainColumns);
        const bool faceDown = k % 2 == 1;
        cell.symbol = faceDown ? '$' : '.';
        cell.faceId = faceDown ? -1 : 1000 + k;
        // The remembered ids 2000 + k all differ, so no two remembered cells pair, nor do they
        // match a shown id such as 1000 or 1002.
        boards.rememberMainCell(k, {2000 + k, false, '.', cell.x, cell.y});
    }
    boards.mainBoard[0].highlighted = true;
    boards.mainBoard[2].highlighted = true;
    boards.mainBoard[10].symbol = '&';
    // The loop stored this cell with '.', so it is remembered again after its symbol becomes '&'.
    boards.rememberMainCell(10, boards.mainBoard[10]);
    game.screenType = kMainBoardScreen;
}

void BM_DecideActionsWithSearch(benchmark::State& state) {
    GameState game;
    setUpMidGame(game);
    platform::SystemClock clock;
    Engine engine(game, clock);
    const std::string status = "............";
    for (auto _ : state) {
        // Board and status are the same in each pass, so a new search has to be requested.
        engine.requestRethink();
        benchmark::DoNotOptimize(engine.decideActions(status));
        while (engine.thinking()) std::this_thread::yield();
    }
    benchmark::DoNotOptimize(engine.chosenCard());
}
BENCHMARK(BM_DecideActionsWithSearch)->Unit(benchmark::kNanosecond);

void BM_DecideActionsNothingChanged(benchmark::State& state) {
    GameState game;
    setUpMidGame(game);
    platform::SystemClock clock;
    Engine engine(game, clock);
    const std::string status = "............";
    // The first decision and its search finish before the timed loop, which then meets unchanged
    // input.
    engine.decideActions(status);
    while (engine.thinking()) std::this_thread::yield();
    for (auto _ : state) benchmark::DoNotOptimize(engine.decideActions(status));
}
BENCHMARK(BM_DecideActionsNothingChanged)->Unit(benchmark::kNanosecond);

void BM_ChooseCard(benchmark::State& state) {
    GameState game;
    setUpMidGame(game);
    const CardBoards snapshot = game.boards;
    platform::CrtRandom random;
    for (auto _ : state)
        benchmark::DoNotOptimize(chooseCard(snapshot, game.screenType.load(), random));
}
BENCHMARK(BM_ChooseCard)->Unit(benchmark::kNanosecond);

}  // namespace
