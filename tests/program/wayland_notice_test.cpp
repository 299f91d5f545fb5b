// The notice about Wayland sessions: the main window on the simulated desktop with no game
// window, the session told by the environment variables, as a user meets it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/wayland_notice.h"
#include "platform/session.h"
#include "settings/config.h"
#include "tests/program/main_window_fixture.h"

namespace brisquel::testing {
namespace {

practice::Options quickGame() {
    practice::Options o;
    o.seed = 3;
    o.pairs = 6;
    return o;
}

// Sets or clears an environment variable for the life of the object.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

int noticesOpen() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (box && box->isVisible() && box->windowTitle() == WaylandNotice::kTitle) ++n;
    }
    return n;
}

// Runs the main window with the game window gone until "Game Not Found" shows, then two more
// seconds of watch ticks.
void runWithoutGame(MainWindowRun& run) {
    run.practice.desktop.closeWindow(run.practice.window);
    ASSERT_TRUE(run.runUntil([&] { return run.slot(0) == "Game Not Found"; }, 3000));
    run.runFor(2000);
    QApplication::processEvents();
}

struct SessionCase {
    const char* waylandDisplay;
    const char* sessionType;
    bool desktopSeesWayland;
    bool noticeShows;
};

TEST(WaylandNotice, ShowsOnlyInAWaylandSessionWhoseWindowsTheDesktopCannotSee) {
    const SessionCase cases[] = {
        {nullptr, nullptr, false, false},       // a plain X11 session
        {nullptr, "x11", false, false},         // a session that says it is X11
        {"wayland-1", nullptr, false, true},    // inside a compositor
        {nullptr, "wayland", false, true},      // a Wayland session without the socket variable
        {"wayland-1", "wayland", true, false},  // the Wayland desktop sees every window
    };
    for (const SessionCase& c : cases) {
        SCOPED_TRACE(std::string(c.waylandDisplay ? c.waylandDisplay : "-") + " / " +
                     (c.sessionType ? c.sessionType : "-"));
        ScopedEnv display("WAYLAND_DISPLAY", c.waylandDisplay);
        ScopedEnv type("XDG_SESSION_TYPE", c.sessionType);
        MainWindowRun run(quickGame(), fastIni());
        run.practice.desktop.setSeesWaylandWindows(c.desktopSeesWayland);
        ASSERT_NO_FATAL_FAILURE(runWithoutGame(run));
        EXPECT_EQ(noticesOpen(), c.noticeShows ? 1 : 0);
        EXPECT_EQ(run.slot(0), "Game Not Found");
        if (QMessageBox* box = run.dialog->waylandNotice().box()) box->close();
    }
}

TEST(WaylandNotice, NoNoticeWhileTheGameIsFound) {
    ScopedEnv display("WAYLAND_DISPLAY", "wayland-1");
    MainWindowRun run(quickGame(), fastIni());
    ASSERT_TRUE(run.waitUntilMonitoring());
    run.runFor(2000);
    QApplication::processEvents();
    EXPECT_EQ(noticesOpen(), 0);
}

TEST(WaylandNotice, ComesOncePerRunAndTheTickedBoxTurnsItOffForGood) {
    ScopedEnv display("WAYLAND_DISPLAY", "wayland-1");
    {
        MainWindowRun run(quickGame(), fastIni());
        ASSERT_NO_FATAL_FAILURE(runWithoutGame(run));
        ASSERT_EQ(noticesOpen(), 1);
        QMessageBox* box = run.dialog->waylandNotice().box();
        ASSERT_NE(box, nullptr);
        EXPECT_NE(box->text().indexOf(QStringLiteral("--ozone-platform=x11")), -1);
        EXPECT_NE(box->text().indexOf(QStringLiteral("MOZ_ENABLE_WAYLAND=0")), -1);
        // Closed without the tick: the same run never shows it again, the setting is untouched.
        box->button(QMessageBox::Ok)->click();
        QApplication::processEvents();
        run.runFor(3000);
        QApplication::processEvents();
        EXPECT_EQ(noticesOpen(), 0);
        EXPECT_EQ(CConfig(run.place()).getInt(WaylandNotice::kSection, WaylandNotice::kKey, 1), 1);
    }
    {
        // The next run shows it again; this time the user ticks "Do not show this again".
        MainWindowRun run(quickGame(), fastIni());
        ASSERT_NO_FATAL_FAILURE(runWithoutGame(run));
        QMessageBox* box = run.dialog->waylandNotice().box();
        ASSERT_NE(box, nullptr);
        box->checkBox()->setChecked(true);
        box->button(QMessageBox::Ok)->click();
        QApplication::processEvents();
        EXPECT_EQ(CConfig(run.place()).getInt(WaylandNotice::kSection, WaylandNotice::kKey, 1), 0);
        // The rest of the settings file is kept.
        EXPECT_EQ(CConfig(run.place()).getInt("SPEED", "PlaySpeed:", 0), 1);
    }
    {
        MainWindowRun run(quickGame(), fastIni() + "[GENERAL]\nWaylandNotice:=0\n");
        ASSERT_NO_FATAL_FAILURE(runWithoutGame(run));
        EXPECT_EQ(noticesOpen(), 0);
    }
}

// When the start-up fell back from the portal (the user refused the desktop's dialog), the
// notice says so first, then what to do.
TEST(WaylandNotice, TellsWhyTheDesktopFellBackFirst) {
    ScopedEnv display("WAYLAND_DISPLAY", "wayland-1");
    MainWindowRun run(quickGame(), fastIni());
    run.practice.desktop.setFallbackNotice("The desktop's dialog was refused.");
    ASSERT_NO_FATAL_FAILURE(runWithoutGame(run));
    QMessageBox* box = run.dialog->waylandNotice().box();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->text().startsWith(QStringLiteral("The desktop's dialog was refused.\n\n")));
    EXPECT_NE(box->text().indexOf(QStringLiteral("Allow remote interaction")), -1);
    box->close();
}

}  // namespace
}  // namespace brisquel::testing
