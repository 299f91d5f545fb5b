#include <QMenu>
#include <QSystemTrayIcon>

#include "app/main_window.h"
#include "app/support/support_library.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/program_options.h"

namespace brisquel {

void MainWindow::run(Command command) {
    if (assistant_.runCommand(command)) return;
    switch (command) {
        case Command::ProgramOptions:
            onOptions();
            break;
        case Command::About:
            onAbout();
            break;
        case Command::BugReport:
            onBugReport();
            break;
        case Command::Restore:
            onRestore();
            break;
        case Command::Exit:
            close();
            break;
        default:
            break;
    }
}

void MainWindow::onCollapse() {
    const bool expand = !isExpanded();
    setExpanded(expand);
    display_.setVisible(expand);
    showHintButton().setEnabled(expand && !assistant_.autoPlayRunning());
    update();
}

void MainWindow::onOptions() {
    CProgramOptions options(assistant_.settings(), soundIcons_, place_, this);
    if (options.exec() != QDialog::Accepted) return;
    assistant_.optionsSaved();
}

void MainWindow::onRestore() {
    // Shown first, so the window is not left hidden once inTray_ is cleared.
    showNormal();
    removeTrayIcon();
}

void MainWindow::onTrayDoubleClick() {
    onRestore();
    activateWindow();
    raise();
}

void MainWindow::onTrayContextMenu(QPoint cursor) {
    activateWindow();
    // The menu opens above and to the left of the pointer, its corner at the pointer.
    const QSize size = trayMenu_->sizeHint();
    trayMenu_->popup(cursor - QPoint(size.width(), size.height()));
}

void MainWindow::onAbout() {
    CAboutDlg about(*links_, this);
    about.exec();
}

void MainWindow::onBugReport() {
    const BugReportFacts facts = assistant_.bugReportFacts("hlpmenu");
    bugReporter_.open(facts.context.c_str(), facts.gameWindow, facts.gameTitle, facts.lastStatus,
                      facts.settings, facts.settingsFile, this);
}

}  // namespace brisquel
