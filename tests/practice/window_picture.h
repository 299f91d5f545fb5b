#pragma once

#include <optional>

#include "engine/game_state.h"
#include "platform/bitmap.h"
#include "platform/desktop.h"
#include "platform/host.h"
#include "practice/game_view.h"
#include "screen/game_screen.h"

// A rendered practice frame put where the screen reading looks: into the window capture, inside
// a window frame, as a browser would show it.
namespace brisquel::practice::testing {

using platform::Bitmap;
using platform::Rect;
using platform::Size;

// Where the game area lies in the window, and the window's outer size.
struct Framing {
    Point area;
    Size window;
};
inline constexpr Framing kBareFraming{{0, 0}, {kAreaWidth, kAreaHeight}};
inline constexpr Framing kFramings[] = {
    kBareFraming,
    {{4, 30}, {kAreaWidth + 8, kAreaHeight + 34}},
    {{1, 22}, {kAreaWidth + 2, kAreaHeight + 23}},
};

inline constexpr platform::WindowHandle kGameWindow = 0x5150;

class WindowPicture {
  public:
    // Renders the view into a window capture, one column and one row larger than the window, as
    // a capture of the window's rectangle is.
    WindowPicture(const GameView& view, const Framing& framing);

    Point toWindow(Point area) const {
        return {area.x + framing_.area.x, area.y + framing_.area.y};
    }
    Rect toWindow(const Rect& area) const { return offset(area, framing_.area); }
    // The window coordinates of a rectangle given relative to a screen's origin.
    Rect fromOrigin(Scene scene, const Rect& r) const {
        return toWindow(offset(r, originOf(scene)));
    }
    Point originInWindow(Scene scene) const { return toWindow(originOf(scene)); }

    // The region the location searches at a step of its cycle (1 to 6; 7 is around `lastHit`).
    Rect searchRegion(int step, Point lastHit) const;

    const Framing& framing() const { return framing_; }
    const Bitmap& capture() const { return capture_; }

  private:
    Framing framing_;
    Bitmap capture_;
};

// The game state a LocatedScreen reads into and the host it reads through (a desktop without
// windows: the picture is its capture), made before the screen reading that refers to them.
struct OwnGameState {
    GameState ownGame;
    platform::EmptyDesktop ownDesktop;
    platform::SystemClock ownClock;
    platform::NoPump ownPump;
};

// The screen reading, with a game state of its own, with the picture as its capture and the game
// window located at a screen's origin in the picture, so that its own readers read the picture.
class LocatedScreen : private OwnGameState, public screen::GameScreen {
  public:
    LocatedScreen(const WindowPicture& picture, Scene scene)
        : screen::GameScreen(ownGame, {ownDesktop, ownClock, ownPump}) {
        matcher.capture = picture.capture();
        gameWindow = kGameWindow;
        const Point origin = picture.originInWindow(scene);
        originX = origin.x;
        originY = origin.y;
        computeRegions();
    }
};

// One attempt of the screen reading's own location at a step of its cycle (1 to 6), with the
// picture in a browser window of a simulated desktop: the screen type and the origin, or type 0.
// Step 7 searches around the origin of a location made first in the cycle.
struct Location {
    ScreenType type = kNoScreen;
    Point origin{};
};
Location locateAt(const WindowPicture& picture, int step);

}  // namespace brisquel::practice::testing
