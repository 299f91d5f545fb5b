#include <QMenu>
#include <QSystemTrayIcon>

#include "app/main_window.h"
#include "app/support/support_library.h"
#include "control/site_addresses.h"
#include "settings/config.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/program_options.h"

namespace brisquel {

void MainWindow::run(Command command) {
    switch (command) {
        case Command::kProgramOptions:
            onOptions();
            break;
        case Command::kRequestAFeature:
            requestAFeature(*links_);
            break;
        case Command::kPogo:
            links_->open(gamePage());
            break;
        case Command::kAbout:
            onAbout();
            break;
        case Command::kWebsite:
            forum(*links_);
            break;
        case Command::kInstructions:
            helpFile(*links_, place_.folder());
            break;
        case Command::kBugReport:
            onBugReport();
            break;
        case Command::kRestore:
            onRestore();
            break;
        case Command::kExit:
            close();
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
    screen::GameScreen& screen = assistant_.gameScreen();
    std::string title;
    if (const auto info = host_.desktop.windowInfo(screen.gameWindow)) title = info->title;
    bugReporter_.open("hlpmenu", screen.gameWindow, title, assistant_.text(TextSlot::kStatusLine),
                      assistant_.settings(), CConfig(place_).path(), this);
}

}  // namespace brisquel
