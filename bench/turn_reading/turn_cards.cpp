/*
 * Each wait runs through readUntil, which takes a fresh screen reading into the shared GameState
 * and then asks a predicate about it. The predicates and mainBoard refer to that state instead of
 * copying it, so they see what the latest reading left there. Control moves from screen to screen
 * only after the expected one was read, and a screen that does not appear in time ends the run
 * with status 1.
 */
#include "bench/turn_reading/turn_cards.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>

#include "engine/card_memory.h"
#include "engine/game_state.h"
#include "platform/clock.h"
#include "platform/host.h"
#include "screen/game_screen.h"
#include "screen/mouse.h"

namespace brisquel::bench {

namespace {

using Clock = std::chrono::steady_clock;

constexpr char kFaceDown = '$';

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Reads the screen until `done` holds or the time runs out.
template <typename Done>
bool readUntil(screen::GameScreen& game, double limitMs, Done done) {
    const auto start = Clock::now();
    // The limit is checked only between readings, so one slow reading can run past it.
    while (msSince(start) < limitMs) {
        game.readScreenStatus();
        if (done()) return true;
    }
    return false;
}

void clickAt(screen::GameScreen& game, int x, int y) {
    game.mouse.clickRect(game.gameWindow, {x - 2, y - 2, x + 3, y + 3}, 0, false, 0, 0);
}

// Returns an index, not an iterator, because later readings may change the list.
std::optional<std::size_t> faceDownCell(const CardList& mainBoard) {
    const auto cell = std::find_if(mainBoard.begin(), mainBoard.end(),
                                   [](const CardCell& c) { return c.symbol == kFaceDown; });
    if (cell == mainBoard.end()) return std::nullopt;
    return static_cast<std::size_t>(cell - mainBoard.begin());
}

}  // namespace

int turnCardsAndReport(platform::Desktop& desktop, int cards, const char* program) {
    platform::SystemClock clock;
    platform::NoPump pump;
    GameState state;
    screen::GameScreen game(state, {desktop, clock, pump});
    const CardList& mainBoard = state.boards.mainBoard;
    const auto shows = [&](ScreenType type) {
        // `type` is captured by value because the returned predicate outlives this call's
        // parameter.
        return [&state, type] { return state.screenType.load() == type; };
    };

    if (!readUntil(game, 20'000, shows(kTitleScreen))) {
        std::fprintf(stderr, "%s: the title screen was not found\n", program);
        return 1;
    }
    clickAt(game, game.originX + 53, game.originY);
    if (!readUntil(game, 10'000, shows(kWelcomeScreen))) {
        std::fprintf(stderr, "%s: the welcome screen did not follow\n", program);
        return 1;
    }
    clickAt(game, game.originX - 200, game.originY + 529);
    const auto boardRead = [&] {
        return state.screenType.load() == kMainBoardScreen && !mainBoard.empty();
    };
    if (!readUntil(game, 10'000, boardRead)) {
        std::fprintf(stderr, "%s: the main board did not follow\n", program);
        return 1;
    }

    std::vector<double> times;
    for (int i = 0; i < cards; ++i) {
        readUntil(game, 3'000, boardRead);
        const auto cell = faceDownCell(mainBoard);
        if (!cell) break;
        // Copied, since the readings below may rewrite the board.
        const CardCell card = mainBoard[*cell];
        // Taken before the click, so the time spent in clickAt counts too.
        const auto clicked = Clock::now();
        clickAt(game, card.x, card.y);
        const auto turned = [&] {
            // A reading may list fewer cells than before; the size test keeps the index in range.
            return boardRead() && mainBoard.size() > *cell && mainBoard[*cell].symbol != kFaceDown;
        };
        if (!readUntil(game, 5'000, turned)) {
            std::fprintf(stderr, "%s: card %zu was not seen turned\n", program, *cell);
            return 1;
        }
        times.push_back(msSince(clicked));
    }
    if (times.empty()) return 1;
    std::sort(times.begin(), times.end());
    // With an even count this is the upper middle value: of 20 times, index 10, the eleventh
    // smallest.
    std::printf("turn_to_reading_median %.1f ms\n", times[times.size() / 2]);
    std::printf("turn_to_reading_max %.1f ms\n", times.back());
    std::printf("turn_to_reading_cards %zu\n", times.size());
    return 0;
}

}  // namespace brisquel::bench
