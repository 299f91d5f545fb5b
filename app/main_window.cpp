#include "app/main_window.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QMenu>
#include <QMenuBar>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWindow>
#include <utility>

#include "app/qt_timer_host.h"
#include "app/support/support_library.h"
#include "control/news_address.h"
#include "control/news_ticker.h"
#include "platform/sound/sound.h"
#include "settings/program_path.h"
#include "ui/dialogs/icon_pixmap.h"
#include "ui/dialogs/status_bar_ticker.h"

namespace brisquel {

namespace {

constexpr int kTrayWatchMs = 500;

QRect toQRect(const platform::Rect& r) {
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

}  // namespace

MainWindow::MainWindow(const platform::Host& host, ProgramPlace place, platform::TimerHost* timers,
                       LinkOpener* links, QWidget* parent)
    : CSkinDialog(kSkinId, parent),
      host_(host),
      place_(std::move(place)),
      ownTimers_(timers == nullptr ? std::make_unique<QtTimerHost>() : nullptr),
      links_(links ? links : &desktopLinks_),
      timers_(timers ? timers : ownTimers_.get()),
      assistant_(host, place_, *timers_, *this, *links_),
      display_(assistant_.panel(), this) {
    icon_ = QIcon(iconPixmap(kIconId));
    setWindowTitle(QString::fromLatin1(kCaption));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // The program runs this window with exec(), which would otherwise block every other window
    // of the program: without a parent, window-modal blocks none, so the bug-report window
    // opened beside it still takes the user's input.
    setWindowModality(Qt::WindowModal);
    // The AutoPlay button is a window of its own, so the desktop can tell when the pointer is
    // on it (the held-button guard asks).
    CSkinDialog::autoPlayButton().setAttribute(Qt::WA_NativeWindow);
    display_.setObjectName(QStringLiteral("1009"));
    buildMenus();
    connect(&CSkinDialog::autoPlayButton(), &QAbstractButton::clicked, this,
            [this] { assistant_.toggleAutoPlay(); });
    connect(&showHintButton(), &QAbstractButton::clicked, this, [this] { assistant_.showHint(); });
    connect(&playHintButton(), &QAbstractButton::clicked, this, [this] { assistant_.playHint(); });
    connect(&collapseButton(), &QAbstractButton::clicked, this, [this] { onCollapse(); });
}

MainWindow::~MainWindow() {
    removeTrayIcon();
}

bool MainWindow::onInitDialog() {
    CSkinDialog::onInitDialog();
    setWindowIcon(icon_);
    soundIcons_ = loadSoundIcons();
    assistant_.start();
    layoutControls();
    startTicker();
    return true;
}

int MainWindow::exec() {
    bool ended = false;
    QObject watch;
    connect(this, &QDialog::finished, &watch, [&ended] { ended = true; });
    const int result = CSkinDialog::exec();
    if (ended) return result;
    // Hiding the window, to the notification area or otherwise, also leaves a dialog's own
    // event loop; the program goes on until the window is ended, and a window that is neither
    // shown nor in the notification area is shown again rather than lost.
    if (!inTray_ && !isVisible()) show();
    QEventLoop untilEnded;
    connect(this, &QDialog::finished, &untilEnded, &QEventLoop::quit);
    untilEnded.exec();
    // A loop that was ended from outside is not the user's close.
    return ended ? this->result() : kEndedFromOutside;
}

void MainWindow::layoutControls() {
    const int menuHeight = menuBar_->sizeHint().height();
    setContentsMargins(0, menuHeight, 0, 0);
    // The client area is the skin's size in logical pixels at every resolution: on a
    // high-resolution screen Qt scales the whole window, skin, texts and buttons together, and
    // the texts are sized in pixels, so a raised font resolution cannot push them out of place.
    setFixedSize(layout::kClientWidth, layout::kClientHeight + menuHeight);
    menuBar_->setGeometry(0, 0, layout::kClientWidth, menuHeight);
    const QPoint top(0, menuHeight);
    display_.setGeometry(toQRect(layout::kDisplayPanel).translated(top));
    const QSize button(layout::kButtonWidth, layout::kButtonHeight);
    const auto place = [&](CBitmapBtn& b, platform::Point at) {
        b.setGeometry(QRect(QPoint(at.x, at.y) + top, button));
    };
    place(showHintButton(), layout::kShowHintButton);
    place(playHintButton(), layout::kPlayHintButton);
    place(CSkinDialog::autoPlayButton(), layout::kAutoPlayButton);
    place(collapseButton(), layout::kCollapseButton);
}

void MainWindow::buildMenus() {
    menuBar_ = new QMenuBar(this);
    menuBar_->setNativeMenuBar(false);
    const auto fill = [this](QMenu* menu, const std::vector<MenuItem>& items) {
        for (const MenuItem& item : items) {
            if (item.isSeparator()) {
                menu->addSeparator();
                continue;
            }
            const Command command = item.command;
            menu->addAction(QString::fromStdString(item.label), this,
                            [this, command] { run(command); });
        }
    };
    for (const Menu& menu : mainMenus())
        fill(menuBar_->addMenu(QString::fromStdString(menu.title)), menu.items);
    trayMenu_ = new QMenu(this);
    fill(trayMenu_, trayMenuItems());
}

void MainWindow::startTicker() {
    if (newsRefusedByUser(host_.desktop)) return;
    ticker_ = std::make_unique<StatusBarTicker>(host_.clock, *timers_, tickerPump_);
    // The news band lies over the footer, below the menu bar.
    const int menuHeight = menuBar_->sizeHint().height();
    const platform::Rect band = layout::kNewsBand;
    ticker_->init(this, {band.left, band.top + menuHeight, band.right, band.bottom + menuHeight},
                  tickerAddress(place_), kNewsKeys, kNewsTextColour, kNewsBandColour);
    if (!newsRefusedByUser(host_.desktop)) ticker_->start();
}

void MainWindow::setAlwaysOnTop(bool onTop) {
    if (onTop) {
        activateWindow();
        raise();
    }
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
    if (flags == windowFlags()) return;
    // Setting the flag on the widget would make a new native window and hide this one on the
    // way, and a hidden dialog leaves its exec(): a window that exists is told through its
    // handle, which keeps it shown.
    QWindow* window = windowHandle();
    if (window == nullptr) {
        setWindowFlags(flags);
        return;
    }
    overrideWindowFlags(flags);
    window->setFlags(flags);
}

void MainWindow::changeEvent(QEvent* event) {
    CSkinDialog::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized()) assistant_.windowMinimized();
}

void MainWindow::hideToTray() {
    // Without a notification area the window would be lost once hidden: it stays minimised.
    if (!QSystemTrayIcon::isSystemTrayAvailable()) return;
    if (trayIcon_ == nullptr) {
        trayIcon_ = new QSystemTrayIcon(icon_, this);
        trayIcon_->setToolTip(QStringLiteral("Brisquel"));
        connect(trayIcon_, &QSystemTrayIcon::activated, this,
                [this](QSystemTrayIcon::ActivationReason reason) {
                    if (reason == QSystemTrayIcon::DoubleClick) onTrayDoubleClick();
                    if (reason == QSystemTrayIcon::Context) onTrayContextMenu(QCursor::pos());
                });
    }
    inTray_ = true;
    hide();
    trayIcon_->show();
    if (trayWatch_ == nullptr) {
        trayWatch_ = new QTimer(this);
        connect(trayWatch_, &QTimer::timeout, this, [this] { checkTrayStillThere(); });
    }
    trayWatch_->start(kTrayWatchMs);
}

void MainWindow::checkTrayStillThere() {
    // A notification area that goes away takes the icon with it, and the hidden window could
    // never be brought back: it returns as an ordinary minimised window.
    if (!inTray_ || QSystemTrayIcon::isSystemTrayAvailable()) return;
    removeTrayIcon();
    showMinimized();
}

void MainWindow::removeTrayIcon() {
    inTray_ = false;
    if (trayWatch_ != nullptr) trayWatch_->stop();
    if (trayIcon_ != nullptr) trayIcon_->hide();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    const bool inTray = inTray_;
    removeTrayIcon();
    // A dialog closed while hidden would not end by itself: end it here.
    if (inTray) {
        done(QDialog::Rejected);
        event->accept();
        return;
    }
    CSkinDialog::closeEvent(event);
}

void MainWindow::showText(TextSlot slot, const std::string& text) {
    setSlotText(static_cast<unsigned>(slot), text.c_str(), true);
}

void MainWindow::panelChanged() {
    display_.update();
}

void MainWindow::showAutoPlayState(bool running) {
    CSkinDialog::showAutoPlayState(running);
}

platform::WindowHandle MainWindow::ownWindow() {
    return static_cast<platform::WindowHandle>(winId());
}

platform::WindowHandle MainWindow::autoPlayButtonWindow() {
    const CBitmapBtn& button = CSkinDialog::autoPlayButton();
    return button.isVisible() ? static_cast<platform::WindowHandle>(button.winId())
                              : platform::kNoWindow;
}

bool MainWindow::bugReportOpen() {
    return bugReporter_.isOpen();
}

void MainWindow::gameNotFound() {
    waylandNotice_.gameNotFound(host_.desktop, place_, this);
}

}  // namespace brisquel
