/*
 * Drives the main window through its buttons, menus, tray entries and dialogs and checks what each
 * command leaves in the window, the settings or the list of opened pages. Every test builds its
 * own MainWindowRun, so no settings or game state carry over between tests. The game and the watch
 * ticks move on virtual time, by runFor or runUntil, while modal dialogs, window state changes and
 * the news download need Qt's own event loop. A modal dialog blocks the command that opens it, so
 * its answer is queued with answerModal first and the results are checked once the command
 * returns.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSlider>
#include <QSystemTrayIcon>
#include <QTimer>
#include <functional>

#include "app/support/bug_report_dialog.h"
#include "app/support/support_library.h"
#include "control/site_addresses.h"
#include "engine/engine.h"
#include "practice/perfect_player.h"
#include "tests/program/main_window_fixture.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/qt_wait.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/program_options.h"
#include "ui/dialogs/status_bar_ticker.h"
#include "ui/pictures.h"

using namespace brisquel;
using namespace brisquel::testing;
using practice::Scene;

namespace {

// The menu bar's item with this text, from any of its menus.
QAction* menuItem(const MainWindow& dialog, const QString& text) {
    // Looks one level deep and compares the whole text, so a mnemonic's ampersand belongs to it,
    // as in "&Submit a bug report".
    for (QAction* top : dialog.menuBar()->actions())
        if (top->menu() != nullptr)
            for (QAction* item : top->menu()->actions())
                if (item->text() == text) return item;
    return nullptr;
}

// Reads the menu's actions directly, so an entry can be triggered even where no tray icon is
// visible. The tray menu itself must exist.
QAction* trayItem(const MainWindow& dialog, const QString& text) {
    for (QAction* item : dialog.trayMenu()->actions())
        if (item->text() == text) return item;
    return nullptr;
}

// Runs `answer` on the next modal dialog once its own event loop runs.
void answerModal(std::function<void(QDialog&)> answer, int triesLeft = 200) {
    // The call returns at once and the look happens from the event loop, which the opened dialog
    // keeps turning. With 200 tries left there are up to 201 looks at least 5 ms apart, so about
    // one real second in all.
    QTimer::singleShot(5, [answer = std::move(answer), triesLeft]() mutable {
        // Null both when nothing modal is open and when the modal widget is no QDialog; either way
        // the wait goes on.
        auto* dialog = dynamic_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog != nullptr) {
            // The answer has to accept or reject the dialog, otherwise the command that opened it
            // stays blocked.
            answer(*dialog);
        } else if (triesLeft > 0) {
            answerModal(std::move(answer), triesLeft - 1);
        } else {
            // A non-fatal failure, because a timer callback cannot return from the test body.
            ADD_FAILURE() << "no modal dialog opened";
        }
    });
}

// sendEvent delivers both events before it returns, so the effect of the click can be checked
// straight away. `at` is in the widget's own coordinates.
void leftClick(QWidget& widget, QPoint at) {
    QMouseEvent press(QEvent::MouseButtonPress, at, widget.mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // The held buttons describe the state after the event: left for the press, none for the
    // release.
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget.mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    QApplication::sendEvent(&widget, &release);
}

// Both images get the same format first, since QImages of different formats compare unequal. A
// picture larger than the widget is cut to the widget's size from its top left corner.
bool showsPicture(QWidget& widget, int pictureId) {
    const QImage shown = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage expected = toQImage(loadPicture(pictureId)).convertToFormat(QImage::Format_RGB32);
    return shown == expected.copy(QRect(QPoint(0, 0), shown.size()));
}

}  // namespace

// Show Hint needs two things at once: an expanded window and no running auto-play. The steps take
// away one, then the other, and only the last one restores both.
TEST(Commands, CollapsedWindowKeepsShowHintDisabledUntilExpanded) {
    MainWindowRun run(shortGame(24, 6), fastIni());
    ASSERT_TRUE(run.waitUntilMonitoring());
    MainWindow& d = *run.dialog;
    // Taken before the first click, as the later checks are relative to the expanded layout.
    const int fullHeight = d.height();
    const QPoint showHintAt = d.showHintButton().pos();
    const QPoint collapseAt = d.collapseButton().pos();

    d.collapseButton().click();
    EXPECT_FALSE(d.isExpanded());
    // The height and the button positions shrink by the same offset: the window loses its upper
    // part, and what is below moves up.
    EXPECT_EQ(d.height(), fullHeight - layout::kCollapseOffset);
    EXPECT_EQ(d.showHintButton().pos(), showHintAt - QPoint(0, layout::kCollapseOffset));
    EXPECT_EQ(d.collapseButton().pos(), collapseAt - QPoint(0, layout::kCollapseOffset));
    EXPECT_TRUE(d.display().isHidden());
    EXPECT_EQ(d.collapseButton().text(), "Expand");
    EXPECT_TRUE(showsPicture(d.collapseButton(), 141));
    EXPECT_FALSE(d.showHintButton().isEnabled());

    // Auto-play started and stopped while collapsed leaves Show Hint disabled.
    d.autoPlayButton().click();
    // click() does nothing on a disabled button, so the flag proves that auto-play really started
    // before its stop is tested.
    ASSERT_TRUE(run.dialog->assistant().playState().flags.autoPlayRunning);
    run.runFor(2000);
    d.autoPlayButton().click();
    ASSERT_FALSE(run.dialog->assistant().playState().flags.autoPlayRunning);
    EXPECT_FALSE(d.showHintButton().isEnabled());
    EXPECT_TRUE(d.playHintButton().isEnabled());

    // Expanded while auto-play runs: still disabled until auto-play stops.
    d.autoPlayButton().click();
    ASSERT_TRUE(run.dialog->assistant().playState().flags.autoPlayRunning);
    d.collapseButton().click();
    EXPECT_TRUE(d.isExpanded());
    EXPECT_FALSE(d.showHintButton().isEnabled());
    d.autoPlayButton().click();
    ASSERT_FALSE(run.dialog->assistant().playState().flags.autoPlayRunning);
    EXPECT_TRUE(d.showHintButton().isEnabled());

    EXPECT_EQ(d.height(), fullHeight);
    EXPECT_EQ(d.showHintButton().pos(), showHintAt);
    EXPECT_FALSE(d.display().isHidden());
    EXPECT_EQ(d.collapseButton().text(), "Collapse");
    EXPECT_TRUE(showsPicture(d.collapseButton(), 138));
}

TEST(Commands, TrayMenuRestoresAndExitEndsTheWindow) {
    MainWindowRun run(shortGame(25, 6), fastIni());
    MainWindow& d = *run.dialog;
    d.show();
    ASSERT_TRUE(run.waitUntilMonitoring());
    d.showMinimized();
    // Lets the change of window state be delivered before it is checked.
    QApplication::processEvents();
    ASSERT_TRUE(d.isMinimized());
    trayItem(d, QStringLiteral("Restore"))->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(d.isMinimized());
    EXPECT_TRUE(d.isVisible());

    // A counter rather than a flag, so that ending the window twice would fail too.
    int ended = 0;
    QObject::connect(&d, &QDialog::finished, [&ended] { ++ended; });
    trayItem(d, QStringLiteral("Exit"))->trigger();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(d.trayIcon() == nullptr || !d.trayIcon()->isVisible());
}

TEST(Commands, MinimiseToTrayWithoutANotificationAreaLeavesAnOrdinaryMinimisedWindow) {
    std::string ini = fastIni();
    // 17 is the length of "MinimizeToTray:=0". The text must occur in the ini, as replace throws
    // when find returns npos.
    ini.replace(ini.find("MinimizeToTray:=0"), 17, "MinimizeToTray:=1");
    MainWindowRun run(shortGame(26, 6), ini);
    MainWindow& d = *run.dialog;
    d.show();
    d.showMinimized();
    QApplication::processEvents();
    // A virtual second gives the window's timers the chance to hide it, which must not happen
    // here.
    run.runFor(1000);
    EXPECT_TRUE(d.isMinimized());
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(d.trayIcon() == nullptr || !d.trayIcon()->isVisible());
    d.hide();
}

TEST(Commands, BugReportPausesTheWatchTickUntilItCloses) {
    MainWindowRun run(shortGame(27, 6), fastIni());
    ASSERT_TRUE(run.waitUntilMonitoring());
    // The report does not block: trigger() returns with it open, so no answerModal is needed and
    // virtual time can go on under it.
    menuItem(*run.dialog, QStringLiteral("&Submit a bug report"))->trigger();
    ASSERT_TRUE(run.dialog->bugReporter().isOpen());
    BugReportDialog* report = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* r = dynamic_cast<BugReportDialog*>(w); r != nullptr && r->isVisible()) report = r;
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->windowTitle(), "Send Bug Report");
    char window[24];
    // The report is searched for the handle in lowercase hex. "0x", 16 digits and the terminator
    // take 19 of the 24 bytes.
    std::snprintf(window, sizeof window, "0x%llx",
                  static_cast<unsigned long long>(run.practice.window));
    EXPECT_NE(report->reportText().indexOf(QStringLiteral("Asked from: hlpmenu")), -1);
    EXPECT_NE(report->reportText().indexOf(QString::fromLatin1(window)), -1);

    // The game goes away: while the report is open nothing is read and the line stays.
    const auto screenType = run.practice.game.screenType();
    run.practice.desktop.minimiseWindow(run.practice.window, true);
    // Twice the 1500 ms within which the loss must show once the report is closed, so an unchanged
    // line means that the tick was paused.
    run.runFor(3000);
    EXPECT_EQ(run.slot(0), "Monitoring game...");
    EXPECT_EQ(run.dialog->assistant().gameScreen().gameWindow, run.practice.window);
    EXPECT_EQ(run.practice.game.screenType(), screenType);

    report->close();
    // Deletions deferred by close() wait for control to return to an event loop, so they are
    // delivered by hand before the reporter is asked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(run.dialog->bugReporter().isOpen());
    EXPECT_TRUE(run.runUntil([&] { return run.slot(0) == "Game Not Found"; }, 1500));
}

TEST(Commands, OptionsOkReloadsTheSettingsAndCancelChangesNothing) {
    MainWindowRun run(shortGame(28, 6), fastIni());
    ASSERT_TRUE(run.waitUntilMonitoring());
    MainWindow& d = *run.dialog;
    // Cleared first, so that a set flag further down can only come from accepting the options.
    d.assistant().engine().state().rethinkRequested = false;
    answerModal([](QDialog& dialog) {
        auto* options = dynamic_cast<CProgramOptions*>(&dialog);
        ASSERT_NE(options, nullptr);
        options->speedSlider()->setValue(7);
        dialog.reject();
    });
    d.onOptions();
    // The slider stood at 7 when the dialog was rejected, yet the speed is still the 1 from the
    // ini.
    EXPECT_EQ(d.assistant().settings().playSpeed, 1);
    EXPECT_FALSE(d.assistant().engine().state().rethinkRequested);
    EXPECT_FALSE(d.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    answerModal([](QDialog& dialog) {
        auto* options = dynamic_cast<CProgramOptions*>(&dialog);
        ASSERT_NE(options, nullptr);
        options->speedSlider()->setValue(7);
        options->findChild<QAbstractButton*>(QStringLiteral("1043"))->setChecked(true);
        dialog.accept();
    });
    // The second round goes through the tray entry, so that route to the dialog is covered as
    // well.
    trayItem(d, QStringLiteral("Options"))->trigger();
    EXPECT_EQ(d.assistant().settings().playSpeed, 7);
    EXPECT_TRUE(d.assistant().settings().alwaysOnTop);
    EXPECT_TRUE(d.assistant().engine().state().rethinkRequested);
    EXPECT_TRUE(d.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    d.assistant().engine().state().rethinkRequested = false;
}

// Qt hides a shown widget when its window flags change, and hiding a QDialog ends its exec() loop.
// The window therefore runs in exec() here, and the option is switched both ways.
TEST(Commands, ChangingAlwaysOnTopInOptionsKeepsTheRunningWindow) {
    for (const bool onTopBefore : {true, false}) {
        SCOPED_TRACE(onTopBefore ? "switched off" : "switched on");
        std::string ini = fastIni();
        if (onTopBefore) ini.replace(ini.find("AlwaysOnTop:=0"), 14, "AlwaysOnTop:=1");
        MainWindowRun run(shortGame(30, 6), ini);
        MainWindow& d = *run.dialog;
        ASSERT_EQ(d.windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTopBefore);
        // Rejected is also what exec() returns when the loop ends early, so this flag tells the
        // user's close from a lost window.
        bool closedByTheUser = false;
        // Fires only once exec() below has started its loop.
        QTimer::singleShot(0, [&] {
            answerModal([&](QDialog& dialog) {
                EXPECT_EQ(dialog.parentWidget(), &d);
                dialog.findChild<QAbstractButton*>(QStringLiteral("1043"))
                    ->setChecked(!onTopBefore);
                dialog.accept();
            });
            d.onOptions();
            EXPECT_EQ(d.assistant().settings().alwaysOnTop, !onTopBefore);
            EXPECT_EQ(d.windowFlags().testFlag(Qt::WindowStaysOnTopHint), !onTopBefore);
            // Still running and shown after the change: the user closes it.
            QTimer::singleShot(50, [&] {
                EXPECT_TRUE(d.isVisible());
                closedByTheUser = true;
                d.close();
            });
        });
        EXPECT_EQ(d.exec(), QDialog::Rejected);
        EXPECT_TRUE(closedByTheUser) << "the window's run ended before the user closed it";
    }
}

// A bare hide(), without accept or reject, must not end the run: within 50 ms the window is
// visible again, and exec() returns only after close().
TEST(Commands, WindowHiddenWithoutBeingEndedComesBackAndRunsOn) {
    MainWindowRun run(shortGame(31, 6), fastIni());
    MainWindow& d = *run.dialog;
    bool closedByTheUser = false;
    QTimer::singleShot(0, [&] {
        d.hide();
        QTimer::singleShot(50, [&] {
            EXPECT_TRUE(d.isVisible());
            closedByTheUser = true;
            d.close();
        });
    });
    EXPECT_EQ(d.exec(), QDialog::Rejected);
    EXPECT_TRUE(closedByTheUser);
}

TEST(Commands, NewsThatArrivesWhileCollapsedShowsOnceExpanded) {
    test::LoopbackHttpServer server(
        "1/1/2000 1:00 AM\r\n1/1/2099 11:00 PM\r\n600\r\nPOGO\r\nNews\r\n");
    std::string ini = fastIni();
    const std::string unused = "http://127.0.0.1:9/none";
    // Swaps the address in the ini for the loopback server's, before the window is built and reads
    // it.
    ini.replace(ini.find(unused), unused.size(), server.url().toString().toStdString());
    MainWindowRun run(shortGame(29, 6), ini);
    MainWindow& d = *run.dialog;
    // Collapsed before the download can end: the band is made on this thread's event loop.
    d.onCollapse();
    ASSERT_FALSE(d.isExpanded());
    ASSERT_NE(d.ticker(), nullptr);
    // Stops on an error as well, so a failed download reports its reason instead of using up the
    // limit.
    ASSERT_TRUE(test::waitUntil(
        [&] { return d.ticker()->band() != nullptr || !d.ticker()->lastError().empty(); }, 10'000))
        << "the download never ended";
    ASSERT_NE(d.ticker()->band(), nullptr) << d.ticker()->lastError();
    // The band exists by now but lies wholly outside the collapsed window.
    EXPECT_FALSE(d.rect().intersects(d.ticker()->band()->geometry()));

    d.onCollapse();
    ASSERT_TRUE(d.isExpanded());
    const QRect band = d.ticker()->band()->geometry();
    EXPECT_TRUE(d.rect().contains(band)) << band.x() << "," << band.y();
    // Placed from the bottom right corner: 75 - 71 leaves 4 pixels at the right, 17 - 14 leaves 3
    // below.
    EXPECT_EQ(band, QRect(d.width() - 75, d.height() - 17, 71, 14));
    EXPECT_TRUE(d.ticker()->band()->isVisible());
    EXPECT_EQ(d.ticker()->band()->text(), "News");
}

// The expected page is a function because one address depends on the folder of the run.
struct LinkCase {
    const char* item;
    std::function<std::string()> page;
};

TEST(Commands, MenuLinksGoThroughTheOpener) {
    MainWindowRun run(shortGame(29, 6), fastIni());
    const LinkCase cases[] = {
        {"Pogo", [] { return gamePage(); }},
        {"Request a feature", [] { return makerPage("/request-a-feature.php"); }},
        {"Website", [] { return makerPage("/forum/"); }},
        {"Instructions", [&run] { return userGuideAddress(run.place().folder()); }},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.item);
        // Emptied for each case, so a size of 1 counts this item's page alone.
        run.opener.opened.clear();
        QAction* item = menuItem(*run.dialog, QString::fromLatin1(c.item));
        ASSERT_NE(item, nullptr);
        item->trigger();
        ASSERT_EQ(run.opener.opened.size(), 1u);
        EXPECT_EQ(run.opener.opened[0], c.page());
    }
}

TEST(Commands, AboutBoxLinksGoThroughTheOpener) {
    MainWindowRun run(shortGame(30, 6), fastIni());
    answerModal([](QDialog& dialog) {
        auto* about = dynamic_cast<CAboutDlg*>(&dialog);
        ASSERT_NE(about, nullptr);
        // Neither click closes the box, so both links are tried in one opening and recorded in
        // this order.
        leftClick(*about, about->websiteArea().center());
        leftClick(*about, about->contactArea().center());
        about->accept();
    });
    menuItem(*run.dialog, QStringLiteral("About Brisquel"))->trigger();
    ASSERT_EQ(run.opener.opened.size(), 2u);
    EXPECT_EQ(run.opener.opened[0], makerSite());
    EXPECT_EQ(run.opener.opened[1], makerPage("/contact-support.php"));
}
