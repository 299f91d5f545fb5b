/*
 * Connects the screen reading, the solver, the display panel and the view, and carries out the
 * user's commands on them. A status string read by gameScreen_ goes to the panel, the statistics
 * and then engine_, whose codes become the panel's hint. Work that has to wait is put on a timer,
 * and each timer armed here comes back through onTimer with its id. start() loads the settings
 * that the commands rely on, so it comes before them.
 */
#include "control/assistant.h"

#include <span>
#include <utility>

#include "control/site_addresses.h"
#include "control/support_links.h"
#include "platform/sound/sound.h"
#include "settings/config.h"

namespace brisquel {

namespace {

constexpr std::uint32_t kHideToTrayDelayMs = 100;
// The elapsed time shows only once auto-play has run for a minute.
constexpr std::uint32_t kClockEnableMs = 60'000;
constexpr std::uint32_t kHintWaitMs = 20;

}  // namespace

// engine_ and gameScreen_ are both built from game_, so game_ has to stay declared before them in
// the class.
Assistant::Assistant(const platform::Host& host, ProgramPlace place, platform::TimerHost& timers,
                     AssistantView& view, LinkOpener& links)
    : host_(host),
      place_(std::move(place)),
      timers_(timers),
      view_(view),
      links_(links),
      engine_(game_, host.clock),
      gameScreen_(game_, host) {
    const screen::ScreenPictures& pictures = gameScreen_.pictures;
    // The panel gets pointers into gameScreen_ and callbacks on this object, not copies, so it
    // follows later readings and option changes by itself.
    panel_.setSources(DisplaySources{
        &pictures.board, &pictures.boardRect,
        std::span<const CTransBmp>(pictures.regions.data(), pictures.regions.size()),
        [this] { return engine_.chosenCard(); }, [this] { return settings_.alwaysHint; }});
}

Assistant::~Assistant() {
    // The callbacks set in arm() hold `this`, so no timer may remain once the object is gone. A
    // new timer id has to be added to this list.
    for (int id : {kHideToTrayTimer, kWatchTimer, kAutoPlayTimer, kPlayTimeTimer, kClockTimer,
                   kClockEnableTimer, kForegroundTimer, kHintWaitTimer, kStepWaitTimer})
        kill(id);
}

void Assistant::start() {
    gameScreen_.mouse.seed(static_cast<unsigned>(host_.clock.calendarTime()));
    // Loaded before the lines below, which pass single options on to the solver, the view and the
    // sound.
    settings_ = loadSettings(place_);
    engine_.setPlayFromMemory(settings_.smartPlay);
    view_.setAlwaysOnTop(settings_.alwaysOnTop);
    if (settings_.playSoundOnStart && !settings_.soundFile.empty())
        playSoundFile(resolveProgramPath(place_.folder(), settings_.soundFile));
    clockEnabled_ = false;
    stepReady_ = true;
    show(TextSlot::Games, "Games: 0");
    gameScreen_.setOwnWindow(view_.ownWindow());
    arm(kWatchTimer, kWatchPeriodMs);
    arm(kClockEnableTimer, kClockEnableMs);
}

bool Assistant::readyForHint() const {
    return gameScreen_.isReady() && !play_.flags.autoPlayRunning && stepReady_;
}

void Assistant::showHint() {
    if (!readyForHint()) return;
    const std::string status = gameScreen_.readScreenStatus();
    showPanel(status);
    updateStats(status);
    const std::vector<int> codes = engine_.decideActions(status);
    // While the solver is still thinking, its codes are not shown; the hint-wait timer is armed
    // instead and this call leaves the panel's marker alone.
    if (engine_.thinking()) {
        arm(kHintWaitTimer, kHintWaitMs);
    } else {
        panel_.setHint(codes);
        view_.panelChanged();
    }
}

void Assistant::playHint() {
    if (!readyForHint()) return;
    // The tick and the mode flag are set before the toggle, so auto-play finds them in place when
    // it starts.
    play_.playHintTick = host_.clock.tickCount();
    play_.flags.playHintMode = true;
    toggleAutoPlay();
}

void Assistant::optionsSaved() {
    // Replaces the whole of settings_, including anything changed in memory since the last load.
    // The solver and the view hold their own copy of an option, so they are told again; the panel
    // asks for its option when it paints.
    settings_ = loadSettings(place_);
    engine_.setPlayFromMemory(settings_.smartPlay);
    engine_.requestRethink();
    view_.setAlwaysOnTop(settings_.alwaysOnTop);
}

void Assistant::windowMinimized() {
    if (settings_.minimizeToTray) arm(kHideToTrayTimer, kHideToTrayDelayMs);
}

bool Assistant::runCommand(Command command) {
    switch (command) {
        case Command::RequestAFeature:
            requestAFeature(links_);
            return true;
        case Command::Pogo:
            links_.open(gamePage());
            return true;
        case Command::Website:
            forum(links_);
            return true;
        case Command::Instructions:
            helpFile(links_, place_.folder());
            return true;
        default:
            return false;
    }
}

BugReportFacts Assistant::bugReportFacts(const std::string& context) const {
    BugReportFacts facts;
    facts.context = context;
    facts.gameWindow = gameScreen_.gameWindow;
    // The title stays empty when the desktop has no information on the window.
    if (const auto info = host_.desktop.windowInfo(facts.gameWindow)) facts.gameTitle = info->title;
    facts.lastStatus = text(TextSlot::StatusLine);
    facts.settings = settings_;
    facts.settingsFile = CConfig(place_).path();
    return facts;
}

void Assistant::arm(int id, std::uint32_t ms) {
    timers_.setTimer(id, ms, [this, id] { onTimer(id); });
}

void Assistant::kill(int id) {
    timers_.killTimer(id);
}

void Assistant::show(TextSlot slot, const std::string& text) {
    // The kept copy lets text() and bugReportFacts() read a line back without asking the view.
    texts_[static_cast<std::size_t>(slot)] = text;
    view_.showText(slot, text);
}

void Assistant::showPanel(const std::string& status) {
    panel_.setStatus(status);
    view_.panelChanged();
}

bool Assistant::bugReportOpen() {
    // The view is asked first; otherwise a top-level window counts only if both class and title
    // match.
    if (view_.bugReportOpen()) return true;
    auto& desktop = host_.desktop;
    for (platform::WindowHandle w : desktop.topLevelWindows()) {
        const auto info = desktop.windowInfo(w);
        if (info && info->className == kBugReportWindowClass && info->title == kBugReportTitle)
            return true;
    }
    return false;
}

bool Assistant::cursorOnAutoPlayButton() {
    // The window under the pointer, not the button's rectangle: a window that covers the
    // button is not the button.
    const platform::WindowHandle button = view_.autoPlayButtonWindow();
    // Without the first test, a missing button would match whenever the pointer's window was
    // kNoWindow as well.
    return button != platform::kNoWindow && host_.desktop.windowUnderPointer() == button;
}

}  // namespace brisquel
