#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>
#include <string>
#include <thread>

#include "app/main_window.h"
#include "engine/engine.h"
#include "practice/game_events.h"
#include "practice/perfect_player.h"
#include "settings/program_path.h"
#include "settings/settings.h"
#include "tests/support/assistant_desktop.h"
#include "tests/support/practice_desktop.h"
#include "tests/support/recording_opener.h"
#include "tests/support/temp_folder.h"

namespace brisquel::testing {

using test::RecordingOpener;

// The real main window on the simulated desktop with the practice game, all on virtual time:
// its timers run on the simulated clock, its clicks go through the simulated desktop.
class MainWindowRun {
  public:
    explicit MainWindowRun(const practice::Options& options, const std::string& ini)
        : practice(options) {
        folder_.write("Zentorra.ini", ini);
        // The game window is in front, as a user would leave it before pressing AutoPlay.
        practice.desktop.setForegroundWindow(practice.window);
        practice.desktop.movePointer({1500, 900});
        // The solver's search takes no virtual time, however busy the machine is.
        practice.clock.setSettle([this] {
            while (dialog && dialog->assistant().engine().thinking()) std::this_thread::yield();
        });
        dialog = std::make_unique<MainWindow>(practice.host(), place(), &practice.clock, &opener);
        dialog->onInitDialog();
        dialog->show();
    }
    ~MainWindowRun() { dialog.reset(); }

    // Moves virtual time on until `done` holds or `limitMs` pass.
    bool runUntil(const std::function<bool()>& done, std::uint32_t limitMs) {
        return practice.clock.runUntil(done, limitMs);
    }
    void runFor(std::uint32_t ms) { practice.clock.runFor(ms); }
    // The browser's zoom reset takes three seconds before the game is first located.
    bool waitUntilMonitoring() {
        return runUntil([this] { return slot(0) == "Monitoring game..."; }, 10'000);
    }

    // Presses the game's buttons as a user would until `scene` shows, then waits until the
    // main window has read it.
    void userPlayTo(practice::Scene scene) {
        for (int i = 0; i < 10 && practice.game.scene() != scene; ++i) {
            const auto move = practice::perfectMove(practice.game.view());
            ASSERT_TRUE(move.has_value());
            practice.userClick(*move);
        }
        ASSERT_EQ(practice.game.scene(), scene);
        ASSERT_TRUE(runUntil(
            [&] {
                return dialog->assistant().game().screenType.load() == practice.game.screenType();
            },
            5000));
        runFor(500);
    }

    std::string slot(unsigned k) const { return dialog->slotText(k).toStdString(); }

    int gamesOver() const {
        int n = 0;
        for (const auto& e : practice.game.events())
            if (e.kind == practice::EventKind::GameOver) ++n;
        return n;
    }

    // The window's own folder, where its settings file lies.
    ProgramPlace place() const { return ProgramPlace(folder_.path() + "/"); }

  private:
    TempFolder folder_;

  public:
    PracticeDesktop practice;
    RecordingOpener opener;
    std::unique_ptr<MainWindow> dialog;
};

}  // namespace brisquel::testing
