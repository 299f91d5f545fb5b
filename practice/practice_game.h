#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "platform/bitmap.h"
#include "practice/game_events.h"
#include "practice/game_view.h"

// The practice game's rules: a state machine driven by clicks in game-area coordinates and by
// the time it is handed, deterministic for a seed.
namespace brisquel::practice {

struct Options {
    std::uint32_t seed = 1;
    int pairs = kMaxPairs;            // ordinary pairs on the main board, 0 to kMaxPairs
    std::uint32_t flipMs = 1000;      // how long a mismatched pair stays face up
    std::uint32_t memorizeMs = 8000;  // how long the letter cards show before they turn
    int games = 0;                    // games to play before the program ends; 0: no end
};

// Points of the scoring.
inline constexpr int kPairPoints = 100;
inline constexpr int kWildPoints = 60;
inline constexpr int kSpecialPoints = 250;
inline constexpr int kHeartPoints = 40;
inline constexpr int kAllHeartsPoints = 300;
inline constexpr int kPointsPerToken = 20;
inline constexpr int kMaxScore = 999999;
inline constexpr int kMaxTokens = 9999;
// The letter bonus ends when this long passes without a heart turned in order.
inline constexpr std::uint32_t kBonusTimeLimitMs = 40000;

class PracticeGame {
  public:
    explicit PracticeGame(const Options& options, std::uint32_t now = 0);

    // A press of the primary button at a point of the game area. Time moves to `now` first.
    void click(Point at, std::uint32_t now);
    // Moves time on: mismatched cards turn back, the letter cards hide, the time limit ends.
    void tick(std::uint32_t now);
    // Where the pointer is, for the hover looks of the buttons; nullopt when it left the area.
    void setPointer(std::optional<Point> at) { view_.pointer = at; }

    const GameView& view() const { return view_; }
    Scene scene() const { return view_.scene; }
    int screenType() const { return screenTypeOf(view_.scene); }
    // Draws the whole game area; `out` is made kAreaWidth x kAreaHeight.
    void render(platform::Bitmap& out) const;

    const std::vector<GameEvent>& events() const { return events_; }
    // Hands over the events logged since the last call and forgets them.
    std::vector<GameEvent> takeEvents();
    // Clicks that changed nothing: beside every button and card, or on a card that cannot turn.
    int missedClicks() const { return missedClicks_; }
    int gamesFinished() const { return gamesFinished_; }
    // The number of games asked for in the options has been played to its end box.
    bool finished() const { return options_.games > 0 && gamesFinished_ >= options_.games; }
    // Cards of mismatched pairs still face up, waiting for their flip time to end.
    int mismatchShowing() const;
    bool mismatchPending() const { return mismatchShowing() > 0; }
    bool matchPending() const { return matched_[0] >= 0; }

  private:
    void show(Scene scene);
    void log(GameEvent event);
    void miss(Point at);
    void pressButton(const char* name, Scene next);
    int randomBelow(int n);
    template <typename T>
    void shuffle(std::vector<T>& items);

    void dealMainBoard();
    void clickMainBoard(Point at);
    void turnMainCard(int cell);
    void hideMismatches();
    void removeMatch();
    void checkRoundOver();

    void startBonus();
    void clickLetterBoard(Point at);
    void endBonus(const char* why);
    void addScore(int points);
    void gameOver();

    Options options_;
    std::mt19937 rng_;
    GameView view_;
    std::uint32_t now_ = 0;
    std::vector<GameEvent> events_;
    int missedClicks_ = 0;
    int gamesFinished_ = 0;

    int firstCard_ = -1;
    // When each marked card went into its mismatch; it turns back a flip time later.
    std::array<std::uint32_t, kMainCells> mismatchSince_{};
    int matched_[2] = {-1, -1};
    bool bonusTaken_ = false;
    std::uint32_t bonusClock_ = 0;  // start of the memorising, then of the last progress
};

}  // namespace brisquel::practice
