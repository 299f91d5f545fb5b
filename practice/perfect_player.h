#pragma once

#include <optional>

#include "practice/game_view.h"

// A scripted player who knows every card: it never misses a pair, takes the letter bonus
// straight away and turns the hearts in order. Used to play whole games in tests and to make
// screenshots.
namespace brisquel::practice {

// The next click (game-area coordinates), or nullopt while there is nothing to do but wait
// (the letter cards still showing, a mismatched pair still face up).
std::optional<Point> perfectMove(const GameView& view);

// Game-area point of a card's centre: the point the assistant clicks for it.
Point mainCardPoint(int cell);
Point letterCardPoint(int cell);
// Game-area centre of a button rectangle of a screen.
Point buttonPoint(Scene scene, const Rect& button);

}  // namespace brisquel::practice
