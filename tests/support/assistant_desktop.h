#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "control/assistant.h"
#include "control/window_layout.h"
#include "settings/program_path.h"
#include "tests/support/practice_desktop.h"
#include "tests/support/recording_opener.h"
#include "tests/support/recording_view.h"
#include "tests/support/temp_folder.h"

namespace brisquel::testing {

// The real assistant on the simulated desktop with the practice game, all on virtual time: its
// timers run on the simulated clock, its clicks go through the simulated desktop, and its
// window is a recording view. Its settings file holds the text it is given.
class AssistantDesktop {
  public:
    // Where the main window lies on the screen with `withWindow`, clear of the game window.
    static constexpr platform::Point kMainWindowAt{1200, 100};

    // With `withWindow` the main window and its AutoPlay button are on the simulated desktop
    // by their own handles; otherwise the window is nowhere on it, as an offscreen one.
    AssistantDesktop(const practice::Options& options, const std::string& ini,
                     bool withWindow = false)
        : practice(options) {
        folder_.write("Zentorra.ini", ini);
        // The game window is in front, as a user would leave it before pressing AutoPlay.
        practice.desktop.setForegroundWindow(practice.window);
        practice.desktop.movePointer({1500, 900});
        // The solver's search takes no virtual time, however busy the machine is.
        practice.clock.setSettle([this] {
            if (assistant && assistant->engine().thinking() && whileSearch_)
                std::exchange(whileSearch_, {})();
            while (assistant && assistant->engine().thinking()) std::this_thread::yield();
        });
        if (withWindow) placeMainWindow();
        assistant =
            std::make_unique<Assistant>(practice.host(), place(), practice.clock, view, opener);
        assistant->start();
    }
    ~AssistantDesktop() { assistant.reset(); }
    AssistantDesktop(const AssistantDesktop&) = delete;
    AssistantDesktop& operator=(const AssistantDesktop&) = delete;

    // Moves virtual time on until `done` holds or `limitMs` pass.
    bool runUntil(const std::function<bool()>& done, std::uint32_t limitMs) {
        return practice.clock.runUntil(done, limitMs);
    }
    void runFor(std::uint32_t ms) { practice.clock.runFor(ms); }
    // The browser's zoom reset takes three seconds before the game is first located.
    bool waitUntilMonitoring() {
        return runUntil(
            [this] { return assistant->text(TextSlot::StatusLine) == "Monitoring game..."; },
            10'000);
    }
    bool autoPlayRunning() const { return assistant->autoPlayRunning(); }
    // `act` runs once, the next time the solver searches, before the play loop reads again.
    void whileNextSearch(std::function<void()> act) { whileSearch_ = std::move(act); }

    int countEvents(practice::EventKind kind, std::size_t from = 0) const {
        int n = 0;
        const auto& events = practice.game.events();
        for (std::size_t i = from; i < events.size(); ++i)
            if (events[i].kind == kind) ++n;
        return n;
    }
    int gamesOver() const { return countEvents(practice::EventKind::GameOver); }

    // The centre of the AutoPlay button on the screen.
    static platform::Point autoPlayButtonCentre() {
        return {kMainWindowAt.x + layout::kAutoPlayButton.x + layout::kButtonWidth / 2,
                kMainWindowAt.y + layout::kAutoPlayButton.y + layout::kButtonHeight / 2};
    }

    // The assistant's own folder, where its settings file lies.
    ProgramPlace place() const { return ProgramPlace(folder_.path() + "/"); }

  private:
    void placeMainWindow() {
        platform::SimWindow main;
        main.title = "Brisquel";
        main.rect = {kMainWindowAt.x, kMainWindowAt.y, kMainWindowAt.x + layout::kClientWidth,
                     kMainWindowAt.y + layout::kClientHeight};
        view.own = practice.desktop.addWindow(main);
        platform::SimWindow button;
        button.parent = view.own;
        const platform::Point at{kMainWindowAt.x + layout::kAutoPlayButton.x,
                                 kMainWindowAt.y + layout::kAutoPlayButton.y};
        button.rect = {at.x, at.y, at.x + layout::kButtonWidth, at.y + layout::kButtonHeight};
        view.button = practice.desktop.addWindow(button);
        practice.desktop.setForegroundWindow(practice.window);
    }

    TempFolder folder_;
    std::function<void()> whileSearch_;

  public:
    PracticeDesktop practice;
    test::RecordingView view;
    test::RecordingOpener opener;
    std::unique_ptr<Assistant> assistant;
};

// A short practice game: `pairs` pairs, a mismatch shown 400 ms, the letters 1 s.
inline practice::Options shortGame(std::uint32_t seed, int pairs) {
    practice::Options o;
    o.seed = seed;
    o.pairs = pairs;
    o.flipMs = 400;
    o.memorizeMs = 1000;
    return o;
}

// A settings file for auto-play: the given speed, play again, no hints, no sound, not topmost,
// the news from nowhere.
inline std::string playSettings(int playSpeed, int alwaysPlayAgain = 1, int playTime = 6) {
    return "[SPEED]\nPlaySpeed:=" + std::to_string(playSpeed) +
           "\n[GENERAL]\nAlwaysHint:=0\nMinimizeToTray:=0\nAlwaysOnTop:=0\n"
           "[AUTO-PLAY]\nAlwaysPlayAgain:=" +
           std::to_string(alwaysPlayAgain) + "\nPlayTime:=" + std::to_string(playTime) +
           "\n[SOUND]\nPlaySoundOnStart2:=0\n[NEWS]\nTickerUrl:=http://127.0.0.1:9/none\n";
}

// Settings for fast, short runs: speed 1, no sound, not topmost.
inline std::string fastIni(int alwaysPlayAgain = 1, int playTime = 6) {
    return playSettings(1, alwaysPlayAgain, playTime);
}

}  // namespace brisquel::testing
