#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "platform/host.h"
#include "screen/matching.h"

using namespace brisquel::platform;
using namespace brisquel::screen;

namespace {

constexpr WindowHandle kGame = 42;
constexpr ColorRef kCard = 0x8CB4D2;  // tan

Bitmap randomPicture(int w, int h, std::mt19937& random) {
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) b.row(y)[x] = random() & 0xFFFFFF;
    }
    return b;
}

// An 11 x 11 card symbol: card colour with a few marks, so its first pixels look like a card.
Bitmap symbol(int k) {
    Bitmap b(11, 11);
    b.fill(kCard);
    for (int i = 0; i < 5; ++i)
        b.setColor(2 + (i * 3 + k) % 8, 3 + (i * 5 + k * 2) % 7, 0x202020 * (k + 1));
    return b;
}

// A main board at origin (100, 100): the symbol, edge and face rectangles of the 60 cells.
struct Cell {
    Rect symbol, edge, face;
};

std::vector<Cell> boardCells() {
    std::vector<Cell> cells;
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 10; ++col) {
            const int x = 100 + 50 * col;
            const int y = 100 + 60 * row;
            cells.push_back({{x + 7, y - 1, x + 33, y + 25},
                             {x + 39, y + 3, x + 45, y + 28},
                             {x + 12, y + 4, x + 28, y + 15}});
        }
    }
    return cells;
}

// 300 searches of 11 x 11 templates in the 27 x 27 symbol rectangles, one hit per cell (by the
// last template tried), a colour count of every edge rectangle and a checksum of every face,
// all from one 800 x 700 capture.
void BM_MainBoardRead(benchmark::State& state) {
    const bool flat = state.range(0) == 1;
    std::mt19937 random(7);
    EmptyDesktop desktop;
    WindowMatcher matcher(desktop);
    if (flat) {
        matcher.capture = Bitmap(800, 700);
        matcher.capture.fill(kCard);
    } else {
        matcher.capture = randomPicture(800, 700, random);
    }
    constexpr int kFirstId = 91001;
    for (int k = 0; k < 5; ++k) matcher.overrideTemplate(kFirstId + k, symbol(k));
    const std::vector<Cell> cells = boardCells();
    for (const Cell& cell : cells) {
        matcher.capture.blit(symbol(4), cell.symbol.left + 8, cell.symbol.top + 9);
    }
    matcher.tolerance = 0;

    for (auto _ : state) {
        int hits = 0;
        int counted = 0;
        std::uint32_t faces = 0;
        for (const Cell& cell : cells) {
            for (int k = 0; k < 5; ++k) {
                Point found;
                hits += matcher.findTemplate(kGame, kFirstId + k, found, cell.symbol) ? 1 : 0;
            }
            counted += matcher.countColourInRegion(kGame, 0x0F34A2, cell.edge, 5);
            std::uint32_t value = 0;
            pixelChecksum(matcher.cutRegion(kGame, cell.face), value);
            faces ^= value;
        }
        if (hits != 60) state.SkipWithError("expected one hit per cell");
        benchmark::DoNotOptimize(counted);
        benchmark::DoNotOptimize(faces);
    }
}
BENCHMARK(BM_MainBoardRead)->ArgName("flat")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One unsuccessful location attempt: every template of the search order, at its tolerance,
// tried in a 400 x 350 quarter of the window that holds none of them.
void BM_LocationAttempt(benchmark::State& state) {
    const bool flat = state.range(0) == 1;
    std::mt19937 random(11);
    EmptyDesktop desktop;
    WindowMatcher matcher(desktop);
    matcher.capture = randomPicture(800, 700, random);
    if (flat) matcher.capture.fillRect({0, 0, 400, 350}, kCard);
    struct Search {
        int id, width, height, tolerance, percent;  // percent < 0: exact search
    };
    const Search searches[] = {
        {92998, 7, 23, 35, -1},  {92997, 6, 25, 35, -1},  {92996, 7, 25, 35, -1},
        {92989, 13, 15, 70, 10}, {92990, 13, 15, 70, 15}, {92995, 19, 19, 25, -1},
        {92991, 23, 23, 25, -1}, {92207, 17, 17, 25, -1}, {92176, 23, 23, 25, -1},
        {92157, 17, 17, 25, -1}, {92171, 10, 20, 25, -1}, {92173, 12, 27, 25, -1},
        {92174, 12, 27, 25, -1},
    };
    for (const Search& s : searches) {
        Bitmap t = randomPicture(s.width, s.height, random);
        if (flat) t.fillRect({0, 0, s.width - 1, s.height / 2}, kCard);
        matcher.overrideTemplate(s.id, t);
    }
    const Rect quarter{0, 0, 400, 350};

    for (auto _ : state) {
        int hits = 0;
        for (const Search& s : searches) {
            matcher.tolerance = s.tolerance;
            Point found;
            hits +=
                (s.percent < 0 ? matcher.findTemplate(kGame, s.id, found, quarter)
                               : matcher.findTemplateFuzzy(kGame, s.id, found, quarter, s.percent))
                    ? 1
                    : 0;
        }
        matcher.tolerance = 0;
        if (hits != 0) state.SkipWithError("the quarter holds no template");
    }
}
BENCHMARK(BM_LocationAttempt)->ArgName("flat")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
