#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "control/assistant.h"
#include "control/window_layout.h"
#include "practice/game_events.h"
#include "practice/perfect_player.h"
#include "settings/program_path.h"
#include "tests/control/recording_view.h"
#include "tests/support/practice_desktop.h"
#include "tests/support/recording_opener.h"

namespace brisquel::testing {

// The real assistant on the simulated desktop with the practice game, all on virtual time: its
// timers run on the simulated clock, its clicks go through the simulated desktop, and its
// window is a recording view.
class AssistantRun {
  public:
    // Where the main window lies on the screen with `withWindow`, clear of the game window.
    static constexpr platform::Point kMainWindowAt{1200, 100};

    // With `withWindow` the main window and its AutoPlay button are on the simulated desktop
    // by their own handles; otherwise the window is nowhere on it, as an offscreen one.
    AssistantRun(const practice::Options& options, const std::string& ini, bool withWindow = false)
        : folder_(std::filesystem::temp_directory_path() /
                  ("brisquel-assistant-" + std::to_string(counter()++) + "-" +
                   std::to_string(reinterpret_cast<std::uintptr_t>(this)))),
          practice(options) {
        std::filesystem::create_directories(folder_);
        std::ofstream(folder_ / "Zentorra.ini") << ini;
        // The game window is in front, as a user would leave it before pressing AutoPlay.
        practice.desktop.setForegroundWindow(practice.window);
        practice.desktop.movePointer({1500, 900});
        // The solver's search takes no virtual time, however busy the machine is.
        practice.clock.setSettle([this] {
            while (assistant && assistant->engine().thinking()) std::this_thread::yield();
        });
        if (withWindow) placeMainWindow();
        assistant =
            std::make_unique<Assistant>(practice.host(), place(), practice.clock, view, opener);
        assistant->start();
    }
    ~AssistantRun() {
        assistant.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    AssistantRun(const AssistantRun&) = delete;
    AssistantRun& operator=(const AssistantRun&) = delete;

    // Moves virtual time on until `done` holds or `limitMs` pass.
    bool runUntil(const std::function<bool()>& done, std::uint32_t limitMs) {
        return practice.clock.runUntil(done, limitMs);
    }
    void runFor(std::uint32_t ms) { practice.clock.runFor(ms); }
    // The browser's zoom reset takes three seconds before the game is first located.
    bool waitUntilMonitoring() {
        return runUntil([this] { return slot(TextSlot::kStatusLine) == "Monitoring game..."; },
                        10'000);
    }
    bool autoPlayRunning() const { return assistant->autoPlayRunning(); }

    // Presses the game's buttons as a user would until `scene` shows, then waits until the
    // assistant has read it.
    void userPlayTo(practice::Scene scene) {
        for (int i = 0; i < 10 && practice.game.scene() != scene; ++i) {
            const auto move = practice::perfectMove(practice.game.view());
            ASSERT_TRUE(move.has_value());
            practice.userClick(*move);
        }
        ASSERT_EQ(practice.game.scene(), scene);
        ASSERT_TRUE(runUntil(
            [&] { return assistant->game().screenType.load() == practice.game.screenType(); },
            5000));
        runFor(500);
    }

    // What the window shows in a slot; the assistant keeps the same text.
    std::string slot(TextSlot s) const {
        EXPECT_EQ(view.texts[static_cast<std::size_t>(s)], assistant->text(s));
        return view.texts[static_cast<std::size_t>(s)];
    }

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
    ProgramPlace place() const { return ProgramPlace(folder_.string() + "/"); }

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

    static int& counter() {
        static int n = 0;
        return n;
    }

    std::filesystem::path folder_;

  public:
    PracticeDesktop practice;
    test::RecordingView view;
    test::RecordingOpener opener;
    std::unique_ptr<Assistant> assistant;
};

// Settings for fast, short runs: speed 1, no sound, not topmost.
inline std::string fastIni(int alwaysPlayAgain = 1, int playTime = 6) {
    return "[SPEED]\nPlaySpeed:=1\n[GENERAL]\nAlwaysHint:=0\nMinimizeToTray:=0\nAlwaysOnTop:=0\n"
           "[AUTO-PLAY]\nAlwaysPlayAgain:=" +
           std::to_string(alwaysPlayAgain) + "\nPlayTime:=" + std::to_string(playTime) +
           "\n[SOUND]\nPlaySoundOnStart2:=0\n[NEWS]\nTickerUrl:=http://127.0.0.1:9/none\n";
}

}  // namespace brisquel::testing
