#include "engine/engine.h"

#include <algorithm>
#include <system_error>

#include "engine/card_memory.h"

namespace brisquel {

namespace {

bool shows(const std::string& status, std::size_t position) {
    return position < status.size() && status[position] == 'X';
}

bool hasCard(platform::Point p) {
    return p.x > -1 && p.y > -1;
}

// The same cards at other places: the game moved inside its window, and a card chosen before
// names a place where that card no longer is.
bool cardsMoved(const CardList& a, const CardList& b) {
    return !std::equal(
        a.begin(), a.end(), b.begin(), b.end(),
        [](const CardCell& l, const CardCell& r) { return l.x == r.x && l.y == r.y; });
}

}  // namespace

Engine::Engine(const GameState& game, platform::Clock& clock) : game_(game), clock_(clock) {}

Engine::~Engine() {
    if (worker_.joinable()) worker_.join();
}

std::vector<int> Engine::decideActions(std::string status) {
    // The snapshots belong to the worker while a search runs.
    SolverState& s = state_;
    if (!thinking()) {
        s.snapshot = game_.boards;
        s.solverStatus = status;
    }

    // Every test is made, so a pending rethink is always used up here.
    bool changed = s.lastStatus != s.solverStatus;
    changed = listsDiffer(s.snapshot.mainBoard, s.lastMainBoard) || changed;
    changed = listsDiffer(s.snapshot.letterBoard, s.lastLetterBoard) || changed;
    changed = cardsMoved(s.snapshot.mainBoard, s.lastMainBoard) || changed;
    changed = cardsMoved(s.snapshot.letterBoard, s.lastLetterBoard) || changed;
    if (s.rethinkRequested) {
        s.rethinkRequested = false;
        changed = true;
    }

    // Every button but the main board's lower one is answered at once.
    for (int i = 0; i < kMainBoardLowerButtonAt; ++i) {
        if (shows(status, static_cast<std::size_t>(i))) {
            s.lastStatus.clear();
            s.chosenCard.store(kNoCard);
            return {i};
        }
    }

    if (countSymbol(s.snapshot.mainMemory, '&') == 2 && !thinking() &&
        shows(status, kMainBoardLowerButtonAt)) {
        return {kMainBoardLowerButtonAt};
    }

    if (changed && !thinking()) startSearch();

    if (hasCard(s.chosenCard.load())) return {kTurnChosenCard};
    if (!thinking() && shows(status, kMainBoardLowerButtonAt)) {
        return {kMainBoardLowerButtonAt};
    }
    return {};
}

void Engine::startSearch() {
    // The previous worker has already cleared thinking, so this only collects its exit.
    if (worker_.joinable()) worker_.join();
    SolverState& s = state_;
    s.lastStatus = s.solverStatus;
    copyList(s.snapshot.mainBoard, s.lastMainBoard);
    copyList(s.snapshot.letterBoard, s.lastLetterBoard);
    s.chosenCard.store(kNoCard);
    s.thinking.store(true, std::memory_order_release);

    // The clock is read here, not on the worker: the clock belongs to this thread. Seeding once
    // matters: the generator's first value barely moves between nearby seeds, so reseeding with
    // the calendar second before every search repeated the same guess.
    if (!randomSeeded_) {
        random_.seed(static_cast<unsigned>(clock_.calendarTime()));
        randomSeeded_ = true;
    }
    try {
        worker_ = std::thread([this, fromMemory = playFromMemory_] {
            const ScreenType type = game_.screenType.load();
            // The generator is used by the next search only after it has joined this thread.
            const platform::Point card = fromMemory
                                             ? chooseCardFromMemory(state_.snapshot, type, random_)
                                             : chooseCard(state_.snapshot, type, random_);
            state_.chosenCard.store(card, std::memory_order_release);
            state_.thinking.store(false, std::memory_order_release);
        });
    } catch (const std::system_error&) {
        s.thinking.store(false, std::memory_order_release);
    }
}

}  // namespace brisquel
