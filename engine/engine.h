#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "engine/card_memory.h"
#include "engine/game_state.h"
#include "engine/screens.h"
#include "platform/clock.h"
#include "platform/geometry.h"
#include "platform/random.h"

namespace brisquel {

// Action code: turn the card the last search chose. The codes below kButtonPositions press the
// button of that position of the screen status string.
inline constexpr int kTurnChosenCard = 11;
inline constexpr platform::Point kNoCard{-1, -1};

// A window position that travels as one 64-bit word, so a reader on another thread always
// sees x and y of the same write.
class AtomicPoint {
  public:
    explicit AtomicPoint(platform::Point p = kNoCard) : bits_(pack(p)) {}
    platform::Point load(std::memory_order order = std::memory_order_acquire) const {
        return unpack(bits_.load(order));
    }
    void store(platform::Point p, std::memory_order order = std::memory_order_release) {
        bits_.store(pack(p), order);
    }

  private:
    static std::uint64_t pack(platform::Point p) {
        return (std::uint64_t{static_cast<std::uint32_t>(p.x)} << 32) |
               static_cast<std::uint32_t>(p.y);
    }
    static platform::Point unpack(std::uint64_t bits) {
        return {static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 32)),
                static_cast<std::int32_t>(static_cast<std::uint32_t>(bits))};
    }
    std::atomic<std::uint64_t> bits_;
};

// What one solver keeps from call to call.
struct SolverState {
    // Copies of the game's boards and of the status that the worker searches; written only
    // while no search runs.
    CardBoards snapshot;
    std::string solverStatus;
    // The boards and the status the last search started on.
    CardList lastMainBoard;
    CardList lastLetterBoard;
    std::string lastStatus;
    // Start a new search at the next call even if nothing changed (user-interface thread only).
    bool rethinkRequested = false;
    // The worker's hand-over: the card the last search chose (kNoCard when none), stored before
    // the worker clears `thinking` as its last act. Read the card once `thinking` is clear.
    AtomicPoint chosenCard;
    std::atomic<bool> thinking{false};
};

// The search over a snapshot of the boards and the current screen type: the window position of
// the card to turn, kNoCard when there is none. A guess draws from `random`.
platform::Point chooseCard(const CardBoards& snapshot, ScreenType screenType,
                           platform::CrtRandom& random);
// The same search played the way a player with perfect memory plays the main board: remembered
// pairs first, then cards never seen; the letter board as chooseCard.
platform::Point chooseCardFromMemory(const CardBoards& snapshot, ScreenType screenType,
                                     platform::CrtRandom& random);

// Decides the next action from the screen status string. Button codes are answered at once;
// a card is chosen by a search on a worker thread, at most one at a time.
class Engine {
  public:
    // Reads the boards and the screen type of `game`, which outlives the engine, and seeds its
    // guesses from the calendar time of `clock`, which outlives it too.
    Engine(const GameState& game, platform::Clock& clock);
    // Waits for a search still running.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Returns at most one action code; empty when nothing is to be done yet. Call on the
    // user-interface thread; while thinking() is true afterwards, ask again a little later.
    std::vector<int> decideActions(std::string status);

    // A search runs on the worker thread.
    bool thinking() const { return state_.thinking.load(std::memory_order_acquire); }
    // The card the last search chose, kNoCard when none; read it once thinking() is false.
    platform::Point chosenCard() const { return state_.chosenCard.load(); }
    // The next call starts a new search even if nothing changed.
    void requestRethink() { state_.rethinkRequested = true; }
    SolverState& state() { return state_; }

    // Searches started from now on play the main board from memory (chooseCardFromMemory)
    // instead of guessing (chooseCard). User-interface thread only.
    void setPlayFromMemory(bool on) { playFromMemory_ = on; }

  private:
    void startSearch();

    const GameState& game_;
    platform::Clock& clock_;
    SolverState state_;
    std::thread worker_;
    bool playFromMemory_ = false;
    // The generator of the guesses, used by one search's thread at a time, so guesses go on
    // along one sequence from search to search; seeded from the calendar time by the first.
    platform::CrtRandom random_;
    bool randomSeeded_ = false;
};

}  // namespace brisquel
