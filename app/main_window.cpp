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
#include "platform/sound/sound.h"
#include "settings/program_path.h"
#include "ui/dialogs/icon_pixmap.h"
#include "ui/dialogs/status_bar_ticker.h"

namespace brisquel {

namespace {

constexpr QSize kClientSize{227, 328};
constexpr QRect kDisplayRect{8, 11, 212, 177};
constexpr QSize kButtonSize{92, 30};
constexpr int kTrayWatchMs = 500;

}  // namespace

MainWindow::MainWindow(const platform::Host& host, ProgramPlace place, platform::TimerHost* timers,
                       LinkOpener* links, QWidget* parent)
    : CSkinDialog(kSkinId, parent),
      engine_(game_, host.clock),
      gameScreen_(game_, host),
      display_(this),
      host_(host),
      place_(std::move(place)),
      links_(links ? links : &desktopLinks_) {
    if (timers == nullptr) {
        ownTimers_ = std::make_unique<QtTimerHost>();
        timers = ownTimers_.get();
    }
    timers_ = timers;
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
    btnAutoPlay_.setAttribute(Qt::WA_NativeWindow);
    display_.setObjectName(QStringLiteral("1009"));
    tickerPlace_ = new QWidget(this);
    tickerPlace_->setObjectName(QStringLiteral("1010"));
    tickerPlace_->hide();
    buildMenus();
    connect(&btnAutoPlay_, &QAbstractButton::clicked, this, [this] { toggleAutoPlay(); });
    connect(&btnShowHint_, &QAbstractButton::clicked, this, [this] { onShowHint(); });
    connect(&btnPlayHint_, &QAbstractButton::clicked, this, [this] { onPlayHint(); });
    connect(&btnCollapse_, &QAbstractButton::clicked, this, [this] { onCollapse(); });
}

MainWindow::~MainWindow() {
    for (int id : {kHideToTrayTimer, kWatchTimer, kAutoPlayTimer, kPlayTimeTimer, kClockTimer,
                   kClockEnableTimer, kForegroundTimer, kHintWaitTimer, kStepWaitTimer})
        kill(id);
    removeTrayIcon();
}

bool MainWindow::onInitDialog() {
    CSkinDialog::onInitDialog();
    setWindowIcon(icon_);
    const screen::ScreenPictures& pictures = gameScreen_.pictures;
    display_.setSources(DisplaySources{
        &pictures.board, &pictures.boardRect,
        std::span<const CTransBmp>(pictures.regions.data(), pictures.regions.size()),
        [this] { return engine_.chosenCard(); }, [this] { return settings_.alwaysHint; }});
    soundIcons_ = loadSoundIcons();
    gameScreen_.mouse.seed(static_cast<unsigned>(host_.clock.calendarTime()));
    settings_ = loadSettings(place_);
    engine_.setPlayFromMemory(settings_.smartPlay);
    applyTopmost();
    if (settings_.playSoundOnStart && !settings_.soundFile.empty())
        playSoundFile(resolveProgramPath(place_.folder(), settings_.soundFile));
    clockEnabled_ = false;
    stepReady_ = true;
    setSlotText(2, "Games: 0", true);
    gameScreen_.ownWindow = static_cast<platform::WindowHandle>(winId());
    layoutControls();
    startTicker();
    arm(kWatchTimer, 500);
    arm(kClockEnableTimer, 60'000);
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
    const QSize client = kClientSize;
    const QRect display = kDisplayRect;
    setFixedSize(client.width(), client.height() + menuHeight);
    menuBar_->setGeometry(0, 0, client.width(), menuHeight);
    const QPoint top(0, menuHeight);
    display_.setGeometry(display.translated(top));
    tickerPlace_->setGeometry(
        QRect(client.width() - 75, client.height() - 17, 71, 14).translated(top));
    btnShowHint_.setGeometry(QRect(QPoint(15, 234) + top, kButtonSize));
    btnPlayHint_.setGeometry(QRect(QPoint(15, 268) + top, kButtonSize));
    btnAutoPlay_.setGeometry(QRect(QPoint(120, 234) + top, kButtonSize));
    btnCollapse_.setGeometry(QRect(QPoint(120, 268) + top, kButtonSize));
}

void MainWindow::buildMenus() {
    menuBar_ = new QMenuBar(this);
    menuBar_->setNativeMenuBar(false);
    QMenu* options = menuBar_->addMenu(QStringLiteral("Options"));
    options->addAction(QStringLiteral("Program options"), this, [this] { onOptions(); });
    options->addSeparator();
    options->addAction(QStringLiteral("Request a feature"), [this] { requestAFeature(*links_); });
    QMenu* rooms = menuBar_->addMenu(QStringLiteral("Rooms"));
    rooms->addAction(QStringLiteral("Pogo"), this, [this] { onPogo(); });
    QMenu* help = menuBar_->addMenu(QStringLiteral("Help"));
    help->addAction(QStringLiteral("About Brisquel"), this, [this] { onAbout(); });
    help->addSeparator();
    help->addAction(QStringLiteral("Website"), [this] { forum(*links_); });
    help->addAction(QStringLiteral("Instructions"), [this] { helpFile(*links_, place_.folder()); });
    help->addSeparator();
    help->addAction(QStringLiteral("&Submit a bug report"), this, [this] { onBugReport(); });

    trayMenu_ = new QMenu(this);
    trayMenu_->addAction(QStringLiteral("Restore"), this, [this] { onRestore(); });
    trayMenu_->addSeparator();
    trayMenu_->addAction(QStringLiteral("Options"), this, [this] { onOptions(); });
    trayMenu_->addSeparator();
    trayMenu_->addAction(QStringLiteral("Exit"), this, [this] { close(); });
}

void MainWindow::startTicker() {
    // Holding Control while the program starts leaves the news band out for the whole run.
    auto& desktop = host_.desktop;
    auto controlDown = [&desktop] {
        const bool pressed = desktop.controlPressedSinceLastQuery();
        return desktop.isControlDown() || pressed;
    };
    if (controlDown()) return;
    ticker_ = std::make_unique<StatusBarTicker>(host_.clock, *timers_, tickerPump_);
    const QRect place = tickerPlace_->geometry();
    ticker_->init(this, {place.left(), place.top(), place.right() + 1, place.bottom() + 1},
                  tickerAddress(place_), {"ALL", "KESTRALUNE", "PUZZLE", "POGO"}, 0xFFFFFF,
                  0x0000FF);
    if (!controlDown()) ticker_->start();
}

void MainWindow::applyTopmost() {
    if (settings_.alwaysOnTop) {
        activateWindow();
        raise();
    }
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, settings_.alwaysOnTop);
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
    if (event->type() == QEvent::WindowStateChange && isMinimized() && settings_.minimizeToTray)
        arm(kHideToTrayTimer, 100);
}

void MainWindow::hideToTray() {
    kill(kHideToTrayTimer);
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

void MainWindow::arm(int id, std::uint32_t ms) {
    timers_->setTimer(id, ms, [this, id] { onTimer(id); });
}

void MainWindow::kill(int id) {
    timers_->killTimer(id);
}

void MainWindow::setStatusLine(const char* text) {
    setSlotText(0, text, true);
}

}  // namespace brisquel
