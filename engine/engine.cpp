#include "engine/engine.h"

#include <system_error>

#include "engine/card_memory.h"
#include "platform/context.h"
#include "platform/random.h"

namespace brisquel {

AtomicPoint chosenCard;
std::atomic<bool> thinking{false};
bool rethinkRequested = false;
std::string solverStatus;
std::string lastStatus;

namespace {

constexpr int kButtonPositions = 8;
constexpr std::size_t kCardButton = 8;

bool shows(const std::string& status, std::size_t position) {
    return position < status.size() && status[position] == 'X';
}

bool hasCard(platform::Point p) {
    return p.x > -1 && p.y > -1;
}

}  // namespace

Engine::Engine() {
    chosenCard.store(kNoCard);
}

Engine::~Engine() {
    if (worker_.joinable()) worker_.join();
}

std::vector<int> Engine::decideActions(std::string status) {
    // The snapshots belong to the worker while a search runs.
    if (!thinking.load(std::memory_order_acquire)) {
        copyList(mainBoard, solverMainBoard);
        copyList(mainMemory, solverMainMemory);
        copyList(letterBoard, solverLetterBoard);
        copyList(letterMemory, solverLetterMemory);
        solverStatus = status;
    }

    // Every test is made, so a pending rethink is always used up here.
    bool changed = lastStatus != solverStatus;
    changed = listsDiffer(solverMainBoard, lastMainBoard) || changed;
    changed = listsDiffer(solverLetterBoard, lastLetterBoard) || changed;
    if (rethinkRequested) {
        rethinkRequested = false;
        changed = true;
    }

    for (int i = 0; i < kButtonPositions; ++i) {
        if (shows(status, static_cast<std::size_t>(i))) {
            lastStatus.clear();
            chosenCard.store(kNoCard);
            return {i};
        }
    }

    if (countSymbol(solverMainMemory, '&') == 2 && !thinking.load(std::memory_order_acquire) &&
        shows(status, kCardButton)) {
        return {static_cast<int>(kCardButton)};
    }

    if (changed && !thinking.load(std::memory_order_acquire)) startSearch();

    if (hasCard(chosenCard.load())) return {kTurnChosenCard};
    if (!thinking.load(std::memory_order_acquire) && shows(status, kCardButton)) {
        return {static_cast<int>(kCardButton)};
    }
    return {};
}

void Engine::startSearch() {
    // The previous worker has already cleared `thinking`, so this only collects its exit.
    if (worker_.joinable()) worker_.join();
    lastStatus = solverStatus;
    copyList(solverMainBoard, lastMainBoard);
    copyList(solverLetterBoard, lastLetterBoard);
    chosenCard.store(kNoCard);
    thinking.store(true, std::memory_order_release);

    // The clock is read here, not on the worker: the installed clock belongs to this thread.
    // Seeding once matters: the generator's first value barely moves between nearby seeds, so
    // reseeding with the calendar second before every search repeated the same guess.
    if (!randomState_) {
        randomState_ = static_cast<unsigned>(platform::currentClock().calendarTime());
    }
    try {
        worker_ = std::thread([this, fromMemory = playFromMemory_] {
            platform::crtSrand(*randomState_);
            const platform::Point card = fromMemory ? chooseCardFromMemory() : chooseCard();
            // Read by the next search only after it has joined this thread.
            randomState_ = platform::crtRandState();
            chosenCard.store(card, std::memory_order_release);
            thinking.store(false, std::memory_order_release);
        });
    } catch (const std::system_error&) {
        thinking.store(false, std::memory_order_release);
    }
}

}  // namespace brisquel
