#include "window_picture.h"

#include "engine/game_state.h"
#include "platform/host.h"
#include "platform/sim/sim_desktop.h"
#include "practice/renderer.h"
#include "screen/game_screen.h"
#include "screen/matching.h"
#include "screen/search_region.h"

namespace brisquel::practice::testing {

WindowPicture::WindowPicture(const GameView& view, const Framing& framing) : framing_(framing) {
    Bitmap area;
    renderView(view, area);
    Bitmap capture(framing.window.width + 1, framing.window.height + 1);
    capture.fillRect({0, 0, framing.window.width - 1, framing.window.height - 1}, 0x5A5048);
    capture.blit(area, framing.area.x, framing.area.y);
    capture_ = std::move(capture);
}

Rect WindowPicture::searchRegion(int step, Point lastHit) const {
    return screen::searchRegion(step, framing_.window.width, framing_.window.height, lastHit);
}

Location locateAt(const WindowPicture& picture, int step) {
    constexpr Point kWindowAt{70, 40};
    platform::SimDesktop desktop;
    platform::SimWindow window;
    window.title = "Practice - Browser";
    window.className = "Navigator";
    window.rect = {kWindowAt.x, kWindowAt.y, kWindowAt.x + picture.framing().window.width,
                   kWindowAt.y + picture.framing().window.height};
    window.draw = platform::SimWindow::picture(picture.capture());
    desktop.addWindow(window);
    platform::VirtualClock clock;
    desktop.setClock(clock);
    platform::NoPump pump;
    Location found;
    {
        GameState game;
        screen::GameScreen screen(game, {desktop, clock, pump});
        bool located = false;
        if (step == 7) {
            for (int attempt = 0; attempt < 6 && !located; ++attempt)
                located = screen.locateGameArea();
        } else {
            screen.setScanStep(step - 1);
        }
        if (step != 7 || located) {
            if (screen.locateGameArea()) {
                found = {game.screenType.load(), {screen.originX, screen.originY}};
            }
        }
    }
    return found;
}

}  // namespace brisquel::practice::testing
