#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "practice/faces.h"
#include "practice/layout.h"

// Everything the renderer draws: one frame of the practice game.
namespace brisquel::practice {

struct MainCell {
    int face = -1;  // -1: empty slot
    bool faceUp = false;
    bool highlighted = false;  // the first card of the turn
    bool marked = false;       // half of a mismatched pair, about to turn back
    bool empty() const { return face < 0; }
    friend bool operator==(const MainCell&, const MainCell&) = default;
};

struct BoardView {
    std::array<MainCell, kMainCells> cells{};
    bool upperButton = false;
    bool lowerButton = false;
    friend bool operator==(const BoardView&, const BoardView&) = default;
};

enum class BonusPhase { Memorise, Play, Done };

struct LetterCell {
    PlayingCard card;
    bool faceUp = false;
    friend bool operator==(const LetterCell&, const LetterCell&) = default;
};

struct LetterView {
    std::array<LetterCell, kLetterCells> cells{};
    BonusPhase phase = BonusPhase::Memorise;
    int found = 0;  // hearts turned in order so far
    // The bar over the board: what is left of the memorising time or of the time limit.
    std::uint32_t msLeft = 0;
    std::uint32_t msTotal = 1;
    friend bool operator==(const LetterView&, const LetterView&) = default;
};

struct GameView {
    Scene scene = Scene::Title;
    BoardView board;
    LetterView letters;
    int score = 0;
    int tokens = 0;
    int pairsFound = 0;
    int pairsTotal = 0;
    int heartsFound = 0;
    bool specialMatched = false;
    int gamesPlayed = 0;
    std::optional<Point> pointer;  // game-area coordinates, for the hover looks
    friend bool operator==(const GameView&, const GameView&) = default;
};

}  // namespace brisquel::practice
