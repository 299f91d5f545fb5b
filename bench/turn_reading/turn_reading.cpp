// brisquel-turn-reading [CARDS]: inside a GNOME session where the practice game's window shows
// its title screen, reaches the screen and the input through GNOME's compositor (the stream and
// the input the portal session uses), presses through to the main board, then turns CARDS
// face-down cards one by one. For each it reports the time from the click to the first reading
// of the game screen (the reading auto-play makes at each step) that shows the card face up.
// Readings follow one another without pause, so the figure is what the desktop adds; auto-play
// reads once a step (301 ms at the fastest speed), which adds up to one step on top.
// Prints "name value unit" lines.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "bench/turn_reading/turn_cards.h"
#include "platform/portal/mutter_session.h"
#include "platform/portal/portal_desktop.h"

int main(int argc, char** argv) {
    using namespace brisquel;
    const int cards = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    auto desktop = platform::PortalDesktop::over(platform::MutterSession::start("Meta-0"));
    if (!desktop || !desktop->stream()) {
        std::fprintf(stderr, "turn-reading: no GNOME session with a screen-cast stream\n");
        return 1;
    }
    return bench::turnCardsAndReport(*desktop, cards, "turn-reading");
}
