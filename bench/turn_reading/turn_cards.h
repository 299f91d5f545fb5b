#pragma once

#include "platform/desktop.h"

namespace brisquel::bench {

// On a desktop where the practice game's window shows its title screen: presses through to the
// main board, by the buttons' places relative to the screens' marks, then turns `cards`
// face-down cards one by one. For each it times the click to the first reading of the game
// screen (the reading auto-play makes at each step) that shows the card face up. Readings follow
// one another without pause, so the figure is what the desktop adds. Prints the median, the
// longest and the count as "name value unit" lines; messages name `program`. Returns the exit
// status: 0 once at least one card was timed and none went unseen.
int turnCardsAndReport(platform::Desktop& desktop, int cards, const char* program);

}  // namespace brisquel::bench
