#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/game_state.h"
#include "screen/game_screen.h"
#include "settings/settings.h"
#include "tests/support/practice_desktop.h"

namespace brisquel::testing {

// Auto-play on the practice desktop's virtual time, step by step as the program's play loop
// takes it: every tick reads the screen and asks the solver; an answer at once is clicked at
// once; a search is waited for (the game sees one poll period pass, however long the search
// took, so runs repeat exactly), then the screen is read once more and the chosen card clicked.
class AutoPlayer {
  public:
    static constexpr std::uint32_t kPollMs = 20;

    AutoPlayer(PracticeDesktop& fixture, const Settings& settings)
        : fixture_(fixture),
          settings_(settings),
          screen_(game_, fixture.host()),
          engine_(game_, fixture.clock) {}

    // `act` runs once, the next time a search has started, before the screen is read again.
    void whileNextSearch(std::function<void()> act) { whileSearch_ = std::move(act); }

    // One tick of auto-play, and the wait until the next.
    void tick() {
        const std::vector<int> codes = engine_.decideActions(screen_.readScreenStatus());
        if (engine_.thinking()) {
            if (whileSearch_) std::exchange(whileSearch_, {})();
            while (engine_.thinking()) std::this_thread::sleep_for(std::chrono::microseconds(100));
            fixture_.clock.advance(kPollMs);
            screen_.readScreenStatus();
            const platform::Point card = engine_.chosenCard();
            if (card.x > -1 && card.y > -1) execute({kTurnChosenCard});
        } else {
            execute(codes);
        }
        fixture_.clock.advance(playSpeedPeriodMs(settings_.playSpeed));
    }

    // A board has shown for a while and nothing was pressed for longer than auto-play ever
    // pauses while it plays, and the status line would not say why.
    bool stalledSilently() {
        constexpr std::uint32_t kStalledMs = 8000;
        const practice::Scene scene = fixture_.game.scene();
        if (scene != practice::Scene::MainBoard && scene != practice::Scene::LetterBonus)
            return false;
        std::uint32_t lastPress = 0;
        for (const platform::SimMouseRecord& r : fixture_.desktop.mouseRecords()) {
            if (r.flags & platform::kMouseLeftDown) lastPress = r.tick;
        }
        return fixture_.clock.tickCount() - lastPress > kStalledMs && screen_.stallReason().empty();
    }

    screen::GameScreen& screen() { return screen_; }
    Engine& engine() { return engine_; }
    GameState& game() { return game_; }

  private:
    void execute(const std::vector<int>& codes) {
        screen_.executeActions(codes, engine_.state().chosenCard, flags_, settings_);
    }

    PracticeDesktop& fixture_;
    Settings settings_;
    std::function<void()> whileSearch_;
    screen::PlayFlags flags_{.autoPlayRunning = true};
    GameState game_;
    screen::GameScreen screen_;
    Engine engine_;
};

}  // namespace brisquel::testing
