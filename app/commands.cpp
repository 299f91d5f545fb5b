#include <QMenu>
#include <QSystemTrayIcon>

#include "app/main_window.h"
#include "app/play_state.h"
#include "app/support/support_library.h"
#include "control/site_addresses.h"
#include "settings/config.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/program_options.h"

namespace brisquel {

void MainWindow::onShowHint() {
    if (!gameScreen_.isReady() || play_.flags.autoPlayRunning || !stepReady_) return;
    const std::string status = gameScreen_.readScreenStatus();
    display_.setStatus(status);
    updateStats(status);
    const std::vector<int> codes = engine_.decideActions(status);
    if (engine_.thinking())
        arm(kHintWaitTimer, 20);
    else
        display_.setHint(codes);
}

void MainWindow::onPlayHint() {
    if (!gameScreen_.isReady() || play_.flags.autoPlayRunning || !stepReady_) return;
    play_.playHintTick = host_.clock.tickCount();
    play_.flags.playHintMode = true;
    toggleAutoPlay();
}

void MainWindow::onCollapse() {
    collapseOffset_ = kCollapseOffset;
    const int shift = expanded_ ? -kCollapseOffset : kCollapseOffset;
    for (CBitmapBtn* button : {&btnAutoPlay_, &btnShowHint_, &btnPlayHint_, &btnCollapse_})
        button->move(button->pos() + QPoint(0, shift));
    setFixedSize(width(), height() + shift);
    if (expanded_) {
        display_.hide();
        btnShowHint_.setEnabled(false);
        btnCollapse_.setText(QStringLiteral("Expand"));
        expanded_ = false;
    } else {
        display_.show();
        btnShowHint_.setEnabled(!play_.flags.autoPlayRunning);
        btnCollapse_.setText(QStringLiteral("Collapse"));
        expanded_ = true;
    }
    showExpandState(expanded_);
    update();
}

void MainWindow::onOptions() {
    CProgramOptions options(settings_, soundIcons_, place_, this);
    if (options.exec() != QDialog::Accepted) return;
    settings_ = loadSettings(place_);
    engine_.setPlayFromMemory(settings_.smartPlay);
    engine_.requestRethink();
    applyTopmost();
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

void MainWindow::onPogo() {
    links_->open(gamePage());
}

void MainWindow::onBugReport() {
    std::string title;
    if (const auto info = host_.desktop.windowInfo(gameScreen_.gameWindow)) title = info->title;
    bugReporter_.open("hlpmenu", gameScreen_.gameWindow, title, slotText(0).toStdString(),
                      settings_, CConfig(place_).path(), this);
}

}  // namespace brisquel
