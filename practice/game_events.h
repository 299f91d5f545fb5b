#pragma once

#include <cstdint>
#include <string>

#include "practice/layout.h"

// What happened in the practice game, one record per event, for logs and tests.
namespace brisquel::practice {

enum class EventKind { Screen, Turn, Match, Mismatch, Bonus, Button, Miss, GameOver };

struct GameEvent {
    EventKind kind = EventKind::Screen;
    std::uint32_t tick = 0;
    Scene scene = Scene::Title;  // the screen shown when the event happened
    int cell = -1;               // Turn, Match, Mismatch: the card (the second one: `other`)
    int other = -1;
    std::string what{};  // Turn: the card; Bonus: start, hidden, letter, wrong, timeout,
                         // complete; Button: the button's name
    Point at{};          // Miss: where the click landed
    int score = 0;       // Match, Bonus, GameOver
    int tokens = 0;      // GameOver
};

// One line of JSON, without the line end, e.g. {"event":"match","tick":1200,"cells":[3,17],...}.
std::string toJson(const GameEvent& event);

}  // namespace brisquel::practice
