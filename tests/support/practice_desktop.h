#pragma once

#include <functional>
#include <optional>

#include "platform/bitmap.h"
#include "platform/host.h"
#include "platform/sim/sim_clock.h"
#include "platform/sim/sim_desktop.h"
#include "practice/practice_game.h"
#include "practice/renderer.h"

namespace brisquel::testing {

// The practice game in a browser-like window of a simulated desktop, on virtual time. The game
// area sits below a title bar, so window and game-area coordinates differ. The screen reading
// under test is given host(): the simulated desktop, and the virtual clock as clock and pump.
class PracticeDesktop {
  public:
    static constexpr platform::Point kAreaOffset{4, 30};
    static constexpr platform::Point kWindowAt{70, 40};

    explicit PracticeDesktop(const practice::Options& options = {})
        : game(options, clock.tickCount()) {
        desktop.setClock(clock);
        platform::SimWindow w;
        w.title = "Practice - Browser";
        w.className = "Navigator";
        w.rect = {kWindowAt.x, kWindowAt.y, kWindowAt.x + kAreaOffset.x * 2 + practice::kAreaWidth,
                  kWindowAt.y + kAreaOffset.y + kAreaOffset.x + practice::kAreaHeight};
        w.draw = [this](platform::Bitmap& canvas) { draw(canvas); };
        w.onMouse = [this](const platform::SimMouseEvent& e) { onMouse(e); };
        window = desktop.addWindow(w);
    }
    PracticeDesktop(const PracticeDesktop&) = delete;
    PracticeDesktop& operator=(const PracticeDesktop&) = delete;

    platform::Host host() { return {desktop, clock, clock}; }

    // Window coordinates of a game-area point, and the reverse.
    static platform::Point toWindow(platform::Point area) {
        return {area.x + kAreaOffset.x, area.y + kAreaOffset.y};
    }
    static platform::Point toArea(platform::Point window) {
        return {window.x - kAreaOffset.x, window.y - kAreaOffset.y};
    }
    // Where a screen's origin lies in window coordinates.
    static platform::Point originInWindow(practice::Scene scene) {
        return toWindow(practice::originOf(scene));
    }

    // A press in the game area, as the user would make it (the assistant's input is not
    // involved).
    void userClick(platform::Point area) { game.click(area, clock.tickCount()); }
    void userClickCentre(practice::Scene scene, const platform::Rect& button) {
        const platform::Point o = practice::originOf(scene);
        userClick({o.x + (button.left + button.right) / 2, o.y + (button.top + button.bottom) / 2});
    }

    platform::SimDesktop desktop;
    platform::SimClock clock;
    practice::PracticeGame game;
    // Shows a fixed frame instead of the live game, after `retouch` (if any) altered its pixels.
    void show(const practice::GameView& view,
              const std::function<void(platform::Bitmap& area)>& retouch = {}) {
        practice::renderView(view, still_);
        if (retouch) retouch(still_);
    }
    // Shows the live game again.
    void showLive() { still_ = {}; }
    // A bar of `height` pixels appears at the top of the page, as a browser's notification bar
    // does, and pushes the game down by as much; its bottom rows go out of the window. 0 takes
    // the bar away again.
    void pushGameDown(int height) { pushedBy_ = height; }
    platform::WindowHandle window = platform::kNoWindow;
    // Presses that landed on the window but outside the game area.
    int framePresses = 0;

  private:
    void draw(platform::Bitmap& canvas) {
        canvas.fill(0x00505050);
        const int top = kAreaOffset.y + pushedBy_;
        if (pushedBy_ > 0) {
            canvas.fillRect(
                {kAreaOffset.x, kAreaOffset.y, kAreaOffset.x + practice::kAreaWidth - 1, top - 1},
                kBarColour);
        }
        if (!still_.isNull()) {
            canvas.blit(still_, kAreaOffset.x, top);
            return;
        }
        game.tick(clock.tickCount());
        // Drawing a frame costs more than reading it, so a frame is drawn again only when
        // something it shows may have changed.
        const FrameKey key{game.events().size(), game.view().pointer, game.mismatchShowing(),
                           game.scene() == practice::Scene::LetterBonus ? clock.tickCount() : 0};
        if (frame_.isNull() || !(key == frameKey_)) {
            game.render(frame_);
            frameKey_ = key;
        }
        canvas.blit(frame_, kAreaOffset.x, top);
    }
    void onMouse(const platform::SimMouseEvent& e) {
        const platform::Point area = toArea({e.at.x, e.at.y - pushedBy_});
        const bool inside = area.x >= 0 && area.y >= 0 && area.x < practice::kAreaWidth &&
                            area.y < practice::kAreaHeight;
        if (e.kind == platform::SimMouseEvent::Kind::Move) {
            game.setPointer(inside ? std::optional<platform::Point>(area) : std::nullopt);
        } else if (e.kind == platform::SimMouseEvent::Kind::Down && e.button == 0) {
            if (inside) {
                game.click(area, clock.tickCount());
            } else {
                ++framePresses;
            }
        }
    }

    struct FrameKey {
        std::size_t events = 0;
        std::optional<platform::Point> pointer;
        int mismatch = 0;         // cards of mismatched pairs still showing
        std::uint32_t timed = 0;  // the letter bonus shows a time bar
        friend bool operator==(const FrameKey&, const FrameKey&) = default;
    };

    static constexpr platform::ColorRef kBarColour = 0x00F0E8E4;
    int pushedBy_ = 0;
    platform::Bitmap frame_;
    FrameKey frameKey_;
    platform::Bitmap still_;
};

}  // namespace brisquel::testing
