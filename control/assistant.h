#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "control/bug_report.h"
#include "control/hint_panel.h"
#include "control/link_opener.h"
#include "control/menus.h"
#include "control/play_state.h"
#include "control/view.h"
#include "engine/engine.h"
#include "engine/game_state.h"
#include "platform/host.h"
#include "platform/timers.h"
#include "screen/game_screen.h"
#include "settings/program_path.h"
#include "settings/settings.h"

namespace brisquel {

// The assistant behind the main window: it owns the user's settings, the game it reads, the
// solver, the screen reading, the display panel's picture and the run's statistics; it runs the
// timer-driven play loop and carries out the user's commands. It knows its window only through
// the view it is given and runs on the timers, clock and desktop of its host, so any window,
// and tests on virtual time, drive the same play. Window thread only.
class Assistant {
  public:
    // Reads and plays the game on the desktop of `host`; the settings file, the sounds and the
    // user guide are looked for at `place`; pages open through `links`. The host's parts, the
    // timers, the view and the opener outlive the assistant.
    Assistant(const platform::Host& host, ProgramPlace place, platform::TimerHost& timers,
              AssistantView& view, LinkOpener& links);
    ~Assistant();
    Assistant(const Assistant&) = delete;
    Assistant& operator=(const Assistant&) = delete;

    // Reads the settings, plays the start-up sound when asked to and starts watching for the
    // game. The window calls it once it exists on the desktop.
    void start();

    // --- commands ---
    // AutoPlay / Stop.
    void toggleAutoPlay();
    // Show Hint: marks on the panel what the solver would play, without playing it.
    void showHint();
    // Play Hint: plays one move as a short auto-play.
    void playHint();
    // The options dialog saved the settings file: its choices take effect.
    void optionsSaved();
    // The window was minimised: it goes to the notification area shortly when the user wants.
    void windowMinimized();
    // Carries out a menu command that opens a page ("Pogo", "Request a feature", "Website",
    // "Instructions"); false, doing nothing, for the commands that open the window's own
    // windows.
    bool runCommand(Command command);
    // What a bug report asked from `context` tells: the game window, its title, the status
    // line, the settings and their file; the system's name is the window's to fill in.
    BugReportFacts bugReportFacts(const std::string& context) const;

    // --- play loop, run by the timers; public so tests can step it ---
    void onTimer(int id);
    void watchTick();
    void monitorStep();
    void autoPlayTick();
    void autoPlayStep();
    void stepWaitTick();
    void hintWaitTick();
    void foregroundTick();
    void updateStats(const std::string& status);

    // What the window and the tests look at.
    const std::string& text(TextSlot slot) const { return texts_[static_cast<std::size_t>(slot)]; }
    bool autoPlayRunning() const { return play_.flags.autoPlayRunning; }
    // A hint command is taken only while no move is being played.
    bool readyForHint() const;
    const ProgramPlace& place() const { return place_; }
    Settings& settings() { return settings_; }
    GameState& game() { return game_; }
    Engine& engine() { return engine_; }
    screen::GameScreen& gameScreen() { return gameScreen_; }
    PlayState& playState() { return play_; }
    HintPanel& panel() { return panel_; }

  private:
    void arm(int id, std::uint32_t ms);
    void kill(int id);
    void show(TextSlot slot, const std::string& text);
    void showPanel(const std::string& status);
    void armPlayTimeTimer();
    void showElapsedTime();
    bool bugReportOpen();
    bool cursorOnAutoPlayButton();

    platform::Host host_;
    ProgramPlace place_;
    platform::TimerHost& timers_;
    AssistantView& view_;
    LinkOpener& links_;

    // The user's choices as read from the settings file; the play loop switches play-again off
    // when the play time is up.
    Settings settings_;
    // The game this assistant reads and plays; the solver and the screen reading work on it.
    GameState game_;
    Engine engine_;
    screen::GameScreen gameScreen_;
    PlayState play_;
    HintPanel panel_;
    std::array<std::string, kTextSlotCount> texts_;
    bool clockEnabled_ = false;
    bool stepReady_ = true;
    // Calendar seconds at which auto-play was last started.
    std::int64_t timeAutoPlayStart_ = 0;
};

}  // namespace brisquel
