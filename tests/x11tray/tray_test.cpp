/*
 * Drives the real main window on an X server and checks how it hides in the notification area,
 * returns or exits from there, and how its other windows stack and take input. A test builds a
 * window with its own settings folder, queues steps on a Script and calls run(), which stays in
 * the window's event loop until the window ends. Input goes through the X helpers, and results are
 * read from Qt and, where stacking or icons matter, from the server too. Tests that need a
 * notification area start trayer before the window, so that the window is destroyed first.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/main_window.h"
#include "app/support/bug_report_dialog.h"
#include "app/support/support_library.h"
#include "platform/host.h"
#include "platform/x11/x11_desktop.h"
#include "settings/program_path.h"
#include "tests/support/needs_display.h"
#include "tests/support/qt_wait.h"
#include "tests/support/recording_opener.h"
#include "tests/x11tray/x_input.h"

// POSIX leaves this declaration to the program. It is passed on so that trayer inherits the
// environment, including the display to connect to.
extern char** environ;

using namespace brisquel;
using brisquel::test::waitUntil;
using brisquel::testing::clickAt;
using brisquel::testing::moveTo;
using brisquel::testing::notificationIcons;
using brisquel::testing::ScreenRect;
using brisquel::testing::staysOnTop;
using brisquel::testing::windowRect;

namespace {

// trayer as the notification area, started and ended by its process id.
class NotificationArea {
  public:
    NotificationArea() {
        const char* argv[] = {"trayer", "--edge",        "bottom",  "--align",
                              "right",  "--widthtype",   "request", "--height",
                              "24",     "--transparent", "false",   nullptr};
        // Sends trayer's standard output and error to /dev/null, so its messages do not mix with
        // the test report.
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        // posix_spawnp returns an error number instead of setting errno, and the pid is not to be
        // relied on after a failure, so it is put back to -1.
        if (posix_spawnp(&pid_, "trayer", &quiet, nullptr, const_cast<char**>(argv), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&quiet);
    }
    ~NotificationArea() { stop(); }
    // A copy would own the same process id, and both destructors would signal and wait for it.
    NotificationArea(const NotificationArea&) = delete;
    NotificationArea& operator=(const NotificationArea&) = delete;

    // A started process has not necessarily taken over the notification area yet, so this waits
    // until Qt sees one. It gives false when the start failed or the wait ran out, and the tests
    // then skip.
    bool ready() const {
        return pid_ > 0 && waitUntil([] { return QSystemTrayIcon::isSystemTrayAvailable(); });
    }
    // waitpid reaps the child, so trayer has ended when this returns. Resetting the id makes a
    // second call harmless, such as the destructor's after a test has stopped the area itself. The
    // guard matters because kill() with -1 would signal every process the user may signal.
    void stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

  private:
    pid_t pid_ = -1;
};

using test::RecordingOpener;

// The real main window with its real timers, settings in a folder of its own.
class TrayWindowRun {
  public:
    // The process id in the folder name keeps test programs that run at the same time apart. Tests
    // within one process reuse the same path in turn, after the previous run's destructor has
    // removed it.
    explicit TrayWindowRun(bool minimizeToTray, bool alwaysOnTop = false)
        : folder_(std::filesystem::temp_directory_path() /
                  ("brisquel-tray-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(folder_);
        // The stream is a temporary, so the file is complete and closed before the window is
        // created on the folder.
        std::ofstream(folder_ / "Zentorra.ini")
            << "[SPEED]\nPlaySpeed:=1\n[GENERAL]\nAlwaysHint:=0\nMinimizeToTray:="
            << (minimizeToTray ? 1 : 0) << "\nAlwaysOnTop:=" << (alwaysOnTop ? 1 : 0)
            << "\n[AUTO-PLAY]\nAlwaysPlayAgain:=1\nPlayTime:=6\n"
               "[SOUND]\nPlaySoundOnStart2:=0\n[NEWS]\nTickerUrl:=http://127.0.0.1:9/none\n";
        dialog =
            std::make_unique<MainWindow>(platform::Host{desktop_, clock_, pump_},
                                         ProgramPlace(folder_.string() + "/"), nullptr, &opener);
        dialog->onInitDialog();
        dialog->move(300, 200);
    }
    // The window is destroyed before its settings folder is removed. The error_code overload keeps
    // a failed removal from throwing out of a destructor.
    ~TrayWindowRun() {
        dialog.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    // Qt still reports a minimised window as visible, so that state is ruled out separately.
    // Exposure shows that the window system has really put the window on the screen.
    bool shown() const {
        return dialog->isVisible() && !dialog->isMinimized() && dialog->windowHandle() != nullptr &&
               dialog->windowHandle()->isExposed();
    }
    // Asks both sides: Qt must hold a visible icon, and the notification area must show exactly
    // one.
    bool inTray() const {
        return !dialog->isVisible() && dialog->trayIcon() != nullptr &&
               dialog->trayIcon()->isVisible() && notificationIcons().size() == 1;
    }

  private:
    std::filesystem::path folder_;
    // The window reads no desktop here: only its own window and the notification area count.
    platform::EmptyDesktop desktop_;
    platform::SystemClock clock_;
    platform::NoPump pump_;

  public:
    RecordingOpener opener;
    // Declared last so that it is destroyed before the desktop, clock, pump and opener it was
    // built with.
    std::unique_ptr<MainWindow> dialog;
};

// Steps run from the window's own event loop, one after another: each waits until its
// condition holds, then acts; the last step ends the window. A step that waits too long, or a
// window that does not end, fails the test and ends the window.
class Script {
  public:
    // The 20 ms timer fires from whichever Qt event loop is running, so steps go on while a modal
    // box is open. The finished signal also arrives after done(-1), so `ended_` covers a window
    // that the script itself ended.
    explicit Script(QDialog& window) : window_(window) {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        QObject::connect(&window_, &QDialog::finished, [this] { ended_ = true; });
    }
    // Steps only queue up here. `limitMs` runs from the moment the previous step began to act, or
    // from run() for the first one. Steps must be queued before run(), because poll() holds a
    // reference into the vector while it acts.
    void then(std::string name, std::function<bool()> ready, std::function<void()> act,
              int limitMs = 5000) {
        steps_.push_back({std::move(name), std::move(ready), std::move(act), limitMs});
    }
    // Runs the window as the program does; returns its result.
    int run() {
        // Clock and timer start before exec(), which blocks until the window ends. The timer is
        // stopped afterwards so that no step fires in a later event loop.
        clock_.start();
        timer_.start();
        const int result = window_.exec();
        timer_.stop();
        return result;
    }
    // True once the last step has begun to act. After a timeout it stays false, and current() then
    // names the step that was being waited for.
    bool finished() const { return next_ == steps_.size(); }
    std::string current() const { return finished() ? "the end" : steps_[next_].name; }

  private:
    struct Step {
        std::string name;
        std::function<bool()> ready;
        std::function<void()> act;
        int limitMs;
    };
    void poll() {
        if (finished()) {
            // The last step ends the window.
            if (!ended_ && clock_.elapsed() > kEndLimitMs) {
                ADD_FAILURE() << "the window did not end after the last step";
                window_.done(-1);
            }
            return;
        }
        Step& step = steps_[next_];
        // Readiness is tested before the limit, so a step that is ready at its first check passes
        // however late that check comes.
        if (step.ready()) {
            ++next_;
            // Restarted before the action, so the action's own time counts against the next step:
            // one that takes 2 seconds leaves 3 of the default 5.
            clock_.restart();
            step.act();
        } else if (clock_.elapsed() > step.limitMs) {
            ADD_FAILURE() << "waited in vain for: " << step.name;
            // Stopped before the window is ended, so the same step can't be reported twice.
            timer_.stop();
            window_.done(-1);
        }
    }

    QDialog& window_;
    QTimer timer_;
    QElapsedTimer clock_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    bool ended_ = false;
    static constexpr int kEndLimitMs = 5000;
};

// Compares the whole text and returns null when nothing matches. The tray menu must exist already.
QAction* trayItem(const MainWindow& dialog, const QString& text) {
    for (QAction* item : dialog.trayMenu()->actions())
        if (item->text() == text) return item;
    return nullptr;
}

// actionGeometry() is relative to the menu, so it is mapped to screen coordinates for the real
// click. The menu has to be open, or the click lands on whatever is there instead.
void clickMenuItem(QMenu& menu, QAction* item) {
    const QRect r = menu.actionGeometry(item);
    const QPoint at = menu.mapToGlobal(r.center());
    clickAt(at.x(), at.y(), 1);
}

// A window of the program that the window manager shows: mapped and exposed.
bool exposed(const QWidget* w) {
    return w != nullptr && w->isVisible() && w->windowHandle() != nullptr &&
           w->windowHandle()->isExposed();
}

// Qt lists hidden top-level widgets too, so a report that was closed but not yet deleted is passed
// over. A report found here may not be exposed yet, which callers check themselves.
BugReportDialog* openBugReport() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* r = dynamic_cast<BugReportDialog*>(w); r != nullptr && r->isVisible()) return r;
    return nullptr;
}

}  // namespace

TEST(MainWindowOnX, MinimiseWithoutANotificationAreaLeavesAnOrdinaryMinimisedWindow) {
    // The reverse of the other skips: this case needs a display without a notification area.
    if (QSystemTrayIcon::isSystemTrayAvailable()) GTEST_SKIP() << "a notification area exists";
    TrayWindowRun run(true);
    MainWindow& d = *run.dialog;
    Script script(d);
    script.then(
        "shown", [&] { return run.shown(); }, [&] { d.showMinimized(); });
    // The steps capture this by reference, which works because it lives until run() has returned.
    QElapsedTimer since;
    script.then(
        "minimised", [&] { return d.isMinimized(); }, [&] { since.start(); });
    // Waits more than 600 ms after the window was first seen minimised, so a delayed hide would
    // have shown itself. Minimised windows remain visible to Qt, so isVisible() tells them from
    // hidden ones.
    script.then(
        "well past the hiding delay", [&] { return since.elapsed() > 600; },
        [&] {
            EXPECT_TRUE(d.isVisible());
            EXPECT_TRUE(d.isMinimized());
            EXPECT_TRUE(d.trayIcon() == nullptr || !d.trayIcon()->isVisible());
            d.showNormal();
        });
    script.then(
        "restored", [&] { return run.shown(); }, [&] { d.close(); });
    // Closing a QDialog gives Rejected, while the script ends a stuck window with -1, so the
    // result tells the two apart.
    EXPECT_EQ(script.run(), QDialog::Rejected);
    EXPECT_TRUE(script.finished()) << "the window ended while: " << script.current();
}

TEST(MainWindowOnX, HiddenInTheNotificationAreaComesBackByDoubleClickAndByRestore) {
    NotificationArea tray;
    if (!tray.ready()) GTEST_SKIP() << "trayer could not be started";
    TrayWindowRun run(true);
    MainWindow& d = *run.dialog;
    ScreenRect icon;
    // Both waits for the hidden state and records where the icon is. The position is read again on
    // the second hiding, since the icon need not return to the same place.
    const auto hidden = [&] {
        if (!run.inTray()) return false;
        icon = notificationIcons().front();
        return true;
    };
    // The icon must be gone from the notification area as well as from Qt, not merely unused.
    const auto back = [&] {
        return run.shown() && !d.trayIcon()->isVisible() && notificationIcons().empty();
    };
    Script script(d);
    script.then(
        "shown", [&] { return run.shown(); }, [&] { d.showMinimized(); });
    script.then("hidden in the notification area", hidden,
                [&] { clickAt(icon.centreX(), icon.centreY(), 1, 2); });
    script.then(
        "back and in front after a double-click on the icon",
        [&] { return back() && d.isActiveWindow(); }, [&] { d.showMinimized(); });
    script.then("hidden again", hidden, [&] { clickAt(icon.centreX(), icon.centreY(), 3); });
    script.then(
        "pop-up menu open", [&] { return d.trayMenu()->isVisible(); },
        [&] {
            // It opens above and to the left of the pointer.
            const QRect menu = d.trayMenu()->geometry();
            // QRect::right() is left + width - 1, so a menu at 1700 that is 200 wide ends at 1899.
            // With the pointer at 1900 the difference is 1, inside the tolerance of 2 pixels.
            EXPECT_LE(std::abs(menu.right() - icon.centreX()), 2);
            EXPECT_LE(std::abs(menu.bottom() - icon.centreY()), 2);
            clickAt(100, 100, 1);
        });
    // inTray() is checked as well, so that dismissing the menu is shown not to bring the window
    // back.
    script.then(
        "pop-up menu closed by a click elsewhere",
        [&] { return !d.trayMenu()->isVisible() && run.inTray(); },
        [&] { clickAt(icon.centreX(), icon.centreY(), 3); });
    script.then(
        "pop-up menu open again", [&] { return d.trayMenu()->isVisible(); },
        [&] { clickMenuItem(*d.trayMenu(), trayItem(d, QStringLiteral("Restore"))); });
    script.then("back after Restore", back, [&] { d.close(); });
    EXPECT_EQ(script.run(), QDialog::Rejected);
    EXPECT_TRUE(script.finished()) << "the window ended while: " << script.current();
}

TEST(MainWindowOnX, ExitFromThePopUpMenuEndsTheWindowAndRemovesTheIcon) {
    NotificationArea tray;
    if (!tray.ready()) GTEST_SKIP() << "trayer could not be started";
    TrayWindowRun run(true);
    MainWindow& d = *run.dialog;
    ScreenRect icon;
    Script script(d);
    // Another window of the program stays open: Exit still ends the main window.
    script.then(
        "shown", [&] { return run.shown(); }, [&] { d.onBugReport(); });
    script.then(
        "report shown", [] { return exposed(openBugReport()); }, [&] { d.showMinimized(); });
    script.then(
        "hidden in the notification area",
        [&] {
            if (!run.inTray()) return false;
            // The icon's place is known only once it is shown, so it is taken in the condition and
            // used by the action.
            icon = notificationIcons().front();
            return true;
        },
        [&] { clickAt(icon.centreX(), icon.centreY(), 3); });
    script.then(
        "pop-up menu open", [&] { return d.trayMenu()->isVisible(); },
        [&] { clickMenuItem(*d.trayMenu(), trayItem(d, QStringLiteral("Exit"))); });
    EXPECT_EQ(script.run(), QDialog::Rejected);
    EXPECT_TRUE(script.finished()) << "the window ended while: " << script.current();
    // Checked with ASSERT because the next line dereferences the icon.
    ASSERT_NE(d.trayIcon(), nullptr);
    EXPECT_FALSE(d.trayIcon()->isVisible());
    // Qt may already call the icon hidden while the server still shows it, so its removal is
    // waited for.
    EXPECT_TRUE(waitUntil([] { return notificationIcons().empty(); }));
    if (BugReportDialog* report = openBugReport()) report->close();
}

TEST(MainWindowOnX, NotificationAreaGoneWhileHiddenLeavesAMinimisedWindow) {
    NotificationArea tray;
    if (!tray.ready()) GTEST_SKIP() << "trayer could not be started";
    TrayWindowRun run(true);
    MainWindow& d = *run.dialog;
    Script script(d);
    script.then(
        "shown", [&] { return run.shown(); }, [&] { d.showMinimized(); });
    // stop() returns after trayer has ended, so the next step starts with the area gone. The
    // destructor's later call then does nothing.
    script.then(
        "hidden in the notification area", [&] { return run.inTray(); }, [&] { tray.stop(); });
    script.then(
        "back as a minimised window", [&] { return d.isVisible() && d.isMinimized(); },
        [&] {
            EXPECT_FALSE(d.trayIcon()->isVisible());
            d.showNormal();
        });
    script.then(
        "restored", [&] { return run.shown(); }, [&] { d.close(); });
    EXPECT_EQ(script.run(), QDialog::Rejected);
    EXPECT_TRUE(script.finished()) << "the window ended while: " << script.current();
}

TEST(MainWindowOnX, BugReportWindowTakesInputWhileTheMainWindowRuns) {
    TrayWindowRun run(false);
    MainWindow& d = *run.dialog;
    BugReportDialog* report = nullptr;
    QString before;
    Script script(d);
    script.then(
        "shown", [&] { return run.shown(); }, [&] { d.onBugReport(); });
    script.then(
        "report shown",
        [&] {
            // Stored on each check, and used by the later steps until the report closes.
            report = openBugReport();
            return report != nullptr && report->windowHandle() != nullptr &&
                   report->windowHandle()->isExposed();
        },
        [&] {
            before = report->reportText();
            auto* box = report->findChild<QPlainTextEdit*>();
            // A real click in the middle of the text box gives it the keyboard, so the letter
            // typed next goes there by the normal route.
            const QPoint at = box->mapToGlobal(box->rect().center());
            clickAt(at.x(), at.y(), 1);
        });
    script.then(
        "report box has the keyboard", [&] { return report->isActiveWindow(); },
        [] { brisquel::testing::typeLetter('q'); });
    // Exactly one character more is expected, so a report of 120 characters must become 121. A
    // lost or repeated key would leave the step waiting.
    script.then(
        "typed text arrived", [&] { return report->reportText().size() == before.size() + 1; },
        [&] {
            for (auto* button : report->findChildren<QPushButton*>()) {
                if (button->text() != QStringLiteral("Close")) continue;
                const QPoint at = button->mapToGlobal(button->rect().center());
                clickAt(at.x(), at.y(), 1);
            }
        });
    // Asks the main window's reporter rather than the `report` pointer, which might no longer be
    // valid once the report has closed.
    script.then(
        "report closed by its own button", [&] { return !d.bugReporter().isOpen(); },
        [&] { d.close(); });
    script.run();
    EXPECT_TRUE(script.finished()) << "stopped at: " << script.current();
}

namespace {

// winId() creates a native window for a widget that has none, so child widgets such as buttons can
// be compared with the server's windows too.
platform::WindowHandle handleOf(const QWidget& w) {
    return static_cast<platform::WindowHandle>(w.winId());
}

// Whether the desktop lists `upper` in front of `lower`, and shows it where they overlap; `why`
// says what the desktop showed otherwise.
bool inFront(platform::X11Desktop& desktop, QWidget& upper, const QWidget& lower,
             std::string& why) {
    // The desktop's right and bottom edges are taken as exclusive, while QRect's corner points are
    // inclusive. Edges 100 and 300 become columns 100 to 299, a width of 200. A window the desktop
    // doesn't know gives an empty rectangle.
    const auto rectOf = [&desktop](const QWidget& w) {
        const auto info = desktop.windowInfo(handleOf(w));
        return info ? QRect(QPoint(info->rect.left, info->rect.top),
                            QPoint(info->rect.right - 1, info->rect.bottom - 1))
                    : QRect();
    };
    // Read before the possible move below, so the call that moves the window still judges the old
    // positions. Callers repeat the check through waitUntil, and a later call sees the new ones.
    const QRect upperRect = rectOf(upper);
    const QRect lowerRect = rectOf(lower);
    // Wherever the window manager put it, it is moved over the main window.
    if (!upper.frameGeometry().intersects(lower.frameGeometry()))
        upper.move(lower.frameGeometry().topLeft() + QPoint(40, 60));
    // The list runs from front to back, so a smaller index means nearer the front.
    const auto list = desktop.topLevelWindows();
    const auto up = std::find(list.begin(), list.end(), handleOf(upper));
    const auto low = std::find(list.begin(), list.end(), handleOf(lower));
    const QRect overlap = upperRect.intersected(lowerRect);
    const platform::WindowHandle shown =
        desktop.windowAt({overlap.center().x(), overlap.center().y()});
    // A window missing from the list is shown with an index equal to the list's size: "listed at 5
    // and 2 of 5" means the upper one was not found.
    why = "listed at " + std::to_string(up - list.begin()) + " and " +
          std::to_string(low - list.begin()) + " of " + std::to_string(list.size()) + ", overlap " +
          std::to_string(overlap.width()) + "x" + std::to_string(overlap.height()) + " shows " +
          (shown == handleOf(upper)   ? "the upper"
           : shown == handleOf(lower) ? "the lower"
                                      : "another") +
          " window";
    // The program's idea of where the window is agrees with the server's, so clicks land where
    // they are aimed.
    const QPoint upperAt = upper.mapToGlobal(QPoint(0, 0));
    const ScreenRect server = windowRect(handleOf(upper));
    const bool settled = upperAt == QPoint(server.x, server.y);
    if (!settled)
        why += ", placed at " + std::to_string(server.x) + "," + std::to_string(server.y) +
               " but believed at " + std::to_string(upperAt.x()) + "," +
               std::to_string(upperAt.y());
    // Both list checks are needed, since a missing lower window would leave `low` at the end and
    // make `up < low` true. An empty overlap fails whatever was found at its centre.
    return settled && up != list.end() && low != list.end() && up < low && !overlap.isEmpty() &&
           shown == handleOf(upper);
}

void clickWidget(const QWidget& w) {
    const QPoint at = w.mapToGlobal(w.rect().center());
    clickAt(at.x(), at.y(), 1);
}

// The modal window in front, other than the main window (which runs modal itself).
QWidget* openModal(const QWidget& main) {
    // Null until the box is exposed, so a step that waits on this does not click before the box is
    // on the screen. With no modal widget at all, exposed() receives null and gives false.
    QWidget* modal = QApplication::activeModalWidget();
    return modal != &main && exposed(modal) ? modal : nullptr;
}

}  // namespace

TEST(MainWindowOnX, OptionsOpenInFrontOfTheTopmostWindowAndUntickingAlwaysOnTopKeepsItRunning) {
    // A separate connection for asking the server about stacking, since the window itself runs on
    // an empty desktop.
    auto desktop = platform::X11Desktop::create();
    ASSERT_NE(desktop, nullptr);
    TrayWindowRun run(false, true);
    MainWindow& d = *run.dialog;
    QWidget* options = nullptr;
    QAbstractButton* onTop = nullptr;
    Script script(d);
    script.then(
        "shown on top", [&] { return run.shown() && staysOnTop(handleOf(d)); },
        [&] {
            // The pointer on the AutoPlay button: the desktop names the button's own window.
            const QWidget& button = d.autoPlayButton();
            const QPoint at = button.mapToGlobal(button.rect().center());
            moveTo(at.x(), at.y());
            EXPECT_TRUE(waitUntil(
                [&] { return desktop->windowUnderPointer() == handleOf(d.autoPlayButton()); }));
            // Deferred to a later event because Qt does not fire a timer again while its handler
            // is still running. Opening a modal box straight from this step would hold poll() on
            // the stack and stall the script until the box closed.
            QTimer::singleShot(0, &d, [&] { d.onOptions(); });
        });
    script.then(
        "options shown", [&] { return (options = openModal(d)) != nullptr; },
        [&] {
            std::string why;
            EXPECT_TRUE(waitUntil([&] { return inFront(*desktop, *options, d, why); }))
                << "the options window is not in front of the main window: " << why;
            onTop = options->findChild<QAbstractButton*>(QStringLiteral("1043"));
            ASSERT_NE(onTop, nullptr);
            EXPECT_TRUE(onTop->isChecked());
            clickWidget(*onTop);
        });
    script.then(
        "always on top unticked by a click", [&] { return !onTop->isChecked(); },
        [&] {
            for (auto* button : options->findChildren<QPushButton*>())
                if (button->text() == QStringLiteral("OK")) clickWidget(*button);
        });
    script.then(
        "options closed by its OK button, the main window no longer on top",
        [&] {
            // Three things must agree: the box is gone, the setting is stored as off, and the
            // window has lost its on-top state.
            return openModal(d) == nullptr && !d.assistant().settings().alwaysOnTop &&
                   !staysOnTop(handleOf(d));
        },
        [&] {
            // Dropping the on-top state must leave the main window on the screen with its event
            // loop running, so it is closed by the script and not by the change.
            EXPECT_TRUE(run.shown());
            d.close();
        });
    EXPECT_EQ(script.run(), QDialog::Rejected);
    EXPECT_TRUE(script.finished()) << "the window ended while: " << script.current();
}

TEST(MainWindowOnX, AboutAndBugReportOpenInFrontOfTheTopmostWindowAndTakeInput) {
    auto desktop = platform::X11Desktop::create();
    ASSERT_NE(desktop, nullptr);
    TrayWindowRun run(false, true);
    MainWindow& d = *run.dialog;
    QWidget* about = nullptr;
    BugReportDialog* report = nullptr;
    QString before;
    Script script(d);
    // The about box is opened from a later event for the same reason as the options, so the script
    // timer keeps running while it is up.
    script.then(
        "shown on top", [&] { return run.shown() && staysOnTop(handleOf(d)); },
        [&] { QTimer::singleShot(0, &d, [&] { d.onAbout(); }); });
    script.then(
        "about box shown", [&] { return (about = openModal(d)) != nullptr; },
        [&] {
            std::string why;
            EXPECT_TRUE(waitUntil([&] { return inFront(*desktop, *about, d, why); }))
                << "the about box is not in front of the main window: " << why;
            for (auto* button : about->findChildren<QPushButton*>())
                if (button->text() == QStringLiteral("OK")) clickWidget(*button);
        });
    script.then(
        "about box closed by its OK button", [&] { return openModal(d) == nullptr; },
        [&] { d.onBugReport(); });
    script.then(
        "report shown",
        [&] {
            // The report is looked up by type, unlike the about box, which is found as the active
            // modal window.
            report = openBugReport();
            return exposed(report);
        },
        [&] {
            std::string why;
            EXPECT_TRUE(waitUntil([&] { return inFront(*desktop, *report, d, why); }))
                << "the bug report is not in front of the main window: " << why;
            before = report->reportText();
            clickWidget(*report->findChild<QPlainTextEdit*>());
        });
    script.then(
        "report box has the keyboard", [&] { return report->isActiveWindow(); },
        [] { brisquel::testing::typeLetter('q'); });
    script.then(
        "typed text arrived", [&] { return report->reportText().size() == before.size() + 1; },
        [&] {
            // Both windows are closed here, the report first, so it is not left open when the main
            // window's loop ends.
            report->close();
            d.close();
        });
    EXPECT_EQ(script.run(), QDialog::Rejected);
    EXPECT_TRUE(script.finished()) << "the window ended while: " << script.current();
}

int main(int argc, char** argv) {
    // The tests need the real X server; without one they are skipped.
    brisquel::test::skipWithoutDisplay();
    // Must be set before the QApplication is constructed, since that is when Qt picks its platform
    // plugin. The display check comes earlier still, because the xcb plugin aborts the program
    // when it can't connect.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
