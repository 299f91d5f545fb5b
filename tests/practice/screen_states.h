#pragma once

#include <string>
#include <vector>

#include "practice/game_view.h"

namespace brisquel::practice::testing {

struct NamedView {
    std::string name;
    GameView view;
};

// Every screen in the looks it can show: the demonstration frame with all buttons, each button
// under the pointer, and on the boards the states of a game (all face down, every face up,
// empty slots, the letter cards showing and hidden); the end box with small and large numbers.
std::vector<NamedView> screenStates();

// A board dealt by the game for the seed, every card face down.
GameView dealtBoard(unsigned seed);
// The letter board of the game at the start of the bonus, every card face up.
GameView letterBoardShowing(unsigned seed);

}  // namespace brisquel::practice::testing
