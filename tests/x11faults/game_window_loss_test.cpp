// The game window destroyed under the running main window on a real X server: between its
// discovery and the first capture, between a capture and a click, and in the middle of
// auto-play. No button press may be sent once the window is gone, the status line must go back
// to "Game Not Found", and the game must be found again when it comes back.
#include <gtest/gtest.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "app/main_window.h"
#include "app/qt_timer_host.h"
#include "platform/desktop.h"
#include "platform/host.h"
#include "platform/x11/x11_desktop.h"
#include "settings/program_path.h"
#include "tests/support/qt_wait.h"

namespace brisquel {
namespace {

using platform::Bitmap;
using platform::Point;
using platform::Rect;
using platform::WindowHandle;
using test::waitUntil;

// A mouse record counts as a press when it carries at least one of these three bits, so button
// releases and plain moves stay out of the counts.
constexpr std::uint32_t kPresses =
    platform::kMouseLeftDown | platform::kMouseRightDown | platform::kMouseMiddleDown;

// The real desktop, with a hook before every capture and every mouse record, and a count of
// the button presses sent after the test declared the game window lost.
class FaultDesktop final : public platform::Desktop {
  public:
    enum class Call { Capture, Move, Press, Other };

    // Keeps a reference, so the real desktop must outlive this wrapper.
    explicit FaultDesktop(platform::Desktop& real) : real_(real) {}

    // Runs ahead of the forwarded call, which lets a test remove the game window at exactly that
    // point. Empty means no hook, and both callers test for that.
    std::function<void(Call)> before;
    // loseGame() sets this and startGame() clears it. The two press counters are not cleared, so a
    // test reads pressesAfterLoss before it starts the game again.
    bool lost = false;
    int presses = 0;
    int pressesAfterLoss = 0;

    WindowHandle desktopWindow() override { return real_.desktopWindow(); }
    std::vector<WindowHandle> topLevelWindows() override { return real_.topLevelWindows(); }
    std::optional<platform::WindowInfo> windowInfo(WindowHandle w) override {
        return real_.windowInfo(w);
    }
    bool isWindow(WindowHandle w) override { return real_.isWindow(w); }
    WindowHandle windowAt(Point screen) override { return real_.windowAt(screen); }
    WindowHandle windowUnderPointer() override { return real_.windowUnderPointer(); }
    WindowHandle parentOf(WindowHandle w) override { return real_.parentOf(w); }
    std::vector<platform::ChildWindow> descendants(WindowHandle w) override {
        return real_.descendants(w);
    }
    WindowHandle foregroundWindow() override { return real_.foregroundWindow(); }
    bool setForegroundWindow(WindowHandle w) override { return real_.setForegroundWindow(w); }
    // The hook finishes before the real capture starts, so a window killed in the hook is already
    // gone when the screen is read.
    Bitmap captureScreen(const Rect& inclusive) override {
        if (before) before(Call::Capture);
        return real_.captureScreen(inclusive);
    }
    // A record that holds both a button-down bit and the move bit is reported as Press, because
    // the press test comes first. The `lost` flag is read after the hook has run, so a press
    // during which the hook loses the game counts as one sent after the loss.
    void sendMouseInput(std::int32_t dx, std::int32_t dy, std::uint32_t flags) override {
        const bool press = (flags & kPresses) != 0;
        if (before)
            before(press ? Call::Press : (flags & platform::kMouseMove) ? Call::Move : Call::Other);
        if (press) {
            ++presses;
            if (lost) ++pressesAfterLoss;
        }
        real_.sendMouseInput(dx, dy, flags);
    }
    void sendKey(platform::Key key, bool down) override { real_.sendKey(key, down); }
    Point cursorPos() override { return real_.cursorPos(); }
    bool isButtonDown(platform::PhysicalButton button) override {
        return real_.isButtonDown(button);
    }
    bool buttonsSwapped() override { return real_.buttonsSwapped(); }
    bool isControlDown() override { return real_.isControlDown(); }
    bool controlPressedSinceLastQuery() override { return real_.controlPressedSinceLastQuery(); }
    platform::Size screenSize() override { return real_.screenSize(); }
    double displayScale(platform::WindowHandle w) override { return real_.displayScale(w); }

  private:
    platform::Desktop& real_;
};

class GameWindowLoss : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!QCoreApplication::instance()) {
            // One application for the whole run, as the program has.
            static int argc = 1;
            // QApplication keeps references to argc and argv, so they are static like the
            // application and stay valid beyond this call.
            static char name[] = "x11_game_window_loss_tests";
            static char* argv[] = {name, nullptr};
            static QApplication app(argc, argv);
        }
        real = platform::X11Desktop::create();
        ASSERT_NE(real, nullptr);
        desktop = std::make_unique<FaultDesktop>(*real);
        ASSERT_TRUE(folder.isValid());
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the settings file before the window is built on that folder.
        std::ofstream(folder.filePath(QStringLiteral("Zentorra.ini")).toStdString())
            << "[SPEED]\nPlaySpeed:=1\n[GENERAL]\nAlwaysHint:=0\nAlwaysOnTop:=0\n"
               "[AUTO-PLAY]\nAlwaysPlayAgain:=1\n[NEWS]\nTickerUrl:=http://127.0.0.1:9/t.txt\n";
        // The window gets the wrapper, so its captures and clicks pass the hook. The fixture's own
        // searches go to `real` directly and can't set the hook off.
        dialog = std::make_unique<MainWindow>(platform::Host{*desktop, clock, pump},
                                              ProgramPlace(folder.path().toStdString() + "/"));
        dialog->onInitDialog();
        dialog->show();
        dialog->move(1000, 40);
    }
    // This runs even when SetUp stopped early, hence the check on `desktop`. The hook goes first:
    // it may refer to locals of a test body that has already returned, and the window could still
    // make calls until it is destroyed.
    void TearDown() override {
        if (desktop) desktop->before = nullptr;
        dialog.reset();
        stopGame();
    }

    void startGame() {
        game = std::make_unique<QProcess>();
        game->setStandardOutputFile(QProcess::nullDevice());
        game->setStandardErrorFile(QProcess::nullDevice());
        game->start(QStringLiteral(BRISQUEL_PRACTICE_PROGRAM),
                    {"--seed", "4", "--pairs", "8", "--flip-ms", "300"});
        ASSERT_TRUE(game->waitForStarted(10'000));
        // Each attempt stores its result in gameWindow, so the handle is in place as soon as the
        // wait succeeds.
        ASSERT_TRUE(
            waitUntil([&] { return (gameWindow = findGame()) != platform::kNoWindow; }, 20'000));
        desktop->lost = false;
    }
    // Ends the game's process and waits until the X server no longer knows its window.
    void loseGame() {
        const WindowHandle window = gameWindow;
        stopGame();
        QElapsedTimer clock;
        // The end of the process and the server's removal of its window are separate events, so
        // the window is polled for up to 5 seconds. Sleeping here runs no Qt events, so the main
        // window can't act between the kill and the `lost` mark.
        clock.start();
        while (real->isWindow(window) && clock.elapsed() < 5'000) QThread::msleep(5);
        desktop->lost = true;
    }
    // Does nothing when no game is running, so TearDown can call it after loseGame(). The process
    // is killed outright and gets no chance to close its window in an orderly way.
    void stopGame() {
        if (!game) return;
        game->kill();
        game->waitForFinished(5'000);
        game.reset();
    }
    WindowHandle findGame() {
        for (const WindowHandle w : real->topLevelWindows()) {
            // A window can vanish between the listing and this query, so an empty result is passed
            // over like a window with another title.
            const auto info = real->windowInfo(w);
            if (info && info->visible && info->title == "Brisquel Practice") return w;
        }
        return platform::kNoWindow;
    }
    std::string status() const { return dialog->slotText(0).toStdString(); }
    // The game may already have moved on to playing or thinking when the status is polled, so all
    // three texts count as found.
    bool found() const {
        return status() == "Monitoring game..." || status() == "Playing..." ||
               status() == "Thinking...";
    }

    // Members are destroyed in reverse order, so the dialog goes before the desktop, clock and
    // pump it was given, and the wrapper goes before the real desktop it refers to.
    QtEventPump pump;
    platform::SystemClock clock;
    std::unique_ptr<platform::X11Desktop> real;
    std::unique_ptr<FaultDesktop> desktop;
    QTemporaryDir folder;
    std::unique_ptr<MainWindow> dialog;
    std::unique_ptr<QProcess> game;
    WindowHandle gameWindow = platform::kNoWindow;
};

TEST_F(GameWindowLoss, BetweenDiscoveryAndCapture) {
    // The first capture after the window was found meets a window that is gone.
    desktop->before = [&](FaultDesktop::Call call) {
        // The check on `game` lets captures pass before a game process exists, and the one on
        // `lost` makes the hook act once.
        if (call == FaultDesktop::Call::Capture && game && !desktop->lost) loseGame();
    };
    startGame();
    ASSERT_TRUE(waitUntil([&] { return desktop->lost; }, 10'000));
    desktop->before = nullptr;
    EXPECT_TRUE(waitUntil([&] { return status() == "Game Not Found"; }, 5'000)) << status();
    EXPECT_EQ(desktop->pressesAfterLoss, 0);

    startGame();
    EXPECT_TRUE(waitUntil([&] { return found(); }, 20'000)) << status();
}

TEST_F(GameWindowLoss, BetweenACaptureAndAClick) {
    startGame();
    ASSERT_TRUE(waitUntil([&] { return found(); }, 20'000)) << status();
    // Auto-play's first move of the pointer nudges it; the next one goes to a click.
    int moves = 0;
    desktop->before = [&](FaultDesktop::Call call) {
        // The count rises on Move calls alone: the first gives 1 and passes, the second gives 2
        // and ends the game, later ones find the condition false. The second move is still
        // forwarded, so the press that would follow it is what has to be withheld.
        if (call == FaultDesktop::Call::Move && ++moves == 2 && !desktop->lost) loseGame();
    };
    dialog->assistant().toggleAutoPlay();
    ASSERT_TRUE(waitUntil([&] { return desktop->lost; }, 10'000));
    EXPECT_TRUE(waitUntil([&] { return status() == "Game Not Found"; }, 5'000)) << status();
    desktop->before = nullptr;
    EXPECT_EQ(desktop->pressesAfterLoss, 0);

    startGame();
    EXPECT_TRUE(waitUntil([&] { return found(); }, 20'000)) << status();
}

TEST_F(GameWindowLoss, DuringAutoPlay) {
    startGame();
    ASSERT_TRUE(waitUntil([&] { return found(); }, 20'000)) << status();
    dialog->assistant().toggleAutoPlay();
    // Six presses show that play is under way before the hook is set, so the next capture falls in
    // the middle of it.
    ASSERT_TRUE(waitUntil([&] { return desktop->presses >= 6; }, 30'000)) << status();
    desktop->before = [&](FaultDesktop::Call call) {
        if (call == FaultDesktop::Call::Capture && !desktop->lost) loseGame();
    };
    ASSERT_TRUE(waitUntil([&] { return desktop->lost; }, 10'000));
    EXPECT_TRUE(waitUntil([&] { return status() == "Game Not Found"; }, 5'000)) << status();
    desktop->before = nullptr;
    EXPECT_EQ(desktop->pressesAfterLoss, 0);

    startGame();
    EXPECT_TRUE(waitUntil([&] { return found(); }, 20'000)) << status();
}

}  // namespace
}  // namespace brisquel
