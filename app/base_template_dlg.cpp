#include "app/base_template_dlg.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QMenu>
#include <QMenuBar>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWindow>

#include "app/qt_timer_host.h"
#include "app/support/support_library.h"
#include "platform/context.h"
#include "platform/random.h"
#include "platform/sound/sound.h"
#include "settings/program_path.h"
#include "settings/settings.h"
#include "ui/dialogs/icon_pixmap.h"
#include "ui/dialogs/sound_icons.h"
#include "ui/dialogs/status_bar_ticker.h"

namespace brisquel {

namespace {

constexpr QSize kClientSize{227, 328};
constexpr QRect kDisplayRect{8, 11, 212, 177};
constexpr QSize kButtonSize{92, 30};
constexpr int kTrayWatchMs = 500;

}  // namespace

CBaseTemplateDlg::CBaseTemplateDlg(platform::TimerHost* timers, QWidget* parent)
    : CSkinDialog(kSkinId, parent), m_display(this) {
    if (timers == nullptr) {
        m_ownTimers = std::make_unique<QtTimerHost>();
        timers = m_ownTimers.get();
    }
    m_timers = timers;
    m_hIcon = QIcon(iconPixmap(kIconId));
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
    m_btnAutoPlay.setAttribute(Qt::WA_NativeWindow);
    m_display.setObjectName(QStringLiteral("1009"));
    m_tickerPlace = new QWidget(this);
    m_tickerPlace->setObjectName(QStringLiteral("1010"));
    m_tickerPlace->hide();
    buildMenus();
    connect(&m_btnAutoPlay, &QAbstractButton::clicked, this, [this] { ToggleAutoPlay(); });
    connect(&m_btnShowHint, &QAbstractButton::clicked, this, [this] { OnShowHint(); });
    connect(&m_btnPlayHint, &QAbstractButton::clicked, this, [this] { OnPlayHint(); });
    connect(&m_btnCollapse, &QAbstractButton::clicked, this, [this] { OnCollapse(); });
}

CBaseTemplateDlg::~CBaseTemplateDlg() {
    for (int id : {IDT_HIDE_TO_TRAY, IDT_WATCH, IDT_AUTOPLAY, IDT_PLAY_TIME, IDT_CLOCK,
                   IDT_CLOCK_ENABLE, IDT_FOREGROUND, IDT_HINT_WAIT, IDT_STEP_WAIT})
        kill(id);
    removeTrayIcon();
}

bool CBaseTemplateDlg::OnInitDialog() {
    CSkinDialog::OnInitDialog();
    setWindowIcon(m_hIcon);
    const screen::ScreenPictures& pictures = m_gameScreen.pictures;
    m_display.SetSources(DisplaySources{
        &pictures.board, &pictures.boardRect,
        std::span<const CTransBmp>(pictures.regions.data(), pictures.regions.size()),
        [this] { return m_engine.chosenCard(); }, [] { return settings.AlwaysHint; }});
    LoadSoundIcons();
    platform::crtSrand(static_cast<unsigned>(platform::currentClock().calendarTime()));
    LoadSettings();
    m_engine.setPlayFromMemory(settings.SmartPlay);
    applyTopmost();
    if (settings.PlaySoundOnStart && !settings.SoundFile.empty())
        playSoundFile(ResolveProgramPath(ProgramFolder(), settings.SoundFile));
    m_bClockEnabled = false;
    m_bStepReady = true;
    SetSlotText(2, "Games: 0", true);
    m_gameScreen.ownWindow = static_cast<platform::WindowHandle>(winId());
    layoutControls();
    startTicker();
    arm(IDT_WATCH, 500);
    arm(IDT_CLOCK_ENABLE, 60'000);
    return true;
}

int CBaseTemplateDlg::exec() {
    bool ended = false;
    QObject watch;
    connect(this, &QDialog::finished, &watch, [&ended] { ended = true; });
    const int result = CSkinDialog::exec();
    if (ended) return result;
    // Hiding the window, to the notification area or otherwise, also leaves a dialog's own
    // event loop; the program goes on until the window is ended, and a window that is neither
    // shown nor in the notification area is shown again rather than lost.
    if (!m_bInTray && !isVisible()) show();
    QEventLoop untilEnded;
    connect(this, &QDialog::finished, &untilEnded, &QEventLoop::quit);
    untilEnded.exec();
    // A loop that was ended from outside is not the user's close.
    return ended ? this->result() : kEndedFromOutside;
}

void CBaseTemplateDlg::layoutControls() {
    const int menuHeight = m_menuBar->sizeHint().height();
    setContentsMargins(0, menuHeight, 0, 0);
    // The client area is the skin's size in logical pixels at every resolution: on a
    // high-resolution screen Qt scales the whole window, skin, texts and buttons together, and
    // the texts are sized in pixels, so a raised font resolution cannot push them out of place.
    const QSize client = kClientSize;
    const QRect display = kDisplayRect;
    setFixedSize(client.width(), client.height() + menuHeight);
    m_menuBar->setGeometry(0, 0, client.width(), menuHeight);
    const QPoint top(0, menuHeight);
    m_display.setGeometry(display.translated(top));
    m_tickerPlace->setGeometry(
        QRect(client.width() - 75, client.height() - 17, 71, 14).translated(top));
    m_btnShowHint.setGeometry(QRect(QPoint(15, 234) + top, kButtonSize));
    m_btnPlayHint.setGeometry(QRect(QPoint(15, 268) + top, kButtonSize));
    m_btnAutoPlay.setGeometry(QRect(QPoint(120, 234) + top, kButtonSize));
    m_btnCollapse.setGeometry(QRect(QPoint(120, 268) + top, kButtonSize));
}

void CBaseTemplateDlg::buildMenus() {
    m_menuBar = new QMenuBar(this);
    m_menuBar->setNativeMenuBar(false);
    QMenu* options = m_menuBar->addMenu(QStringLiteral("Options"));
    options->addAction(QStringLiteral("Program options"), this, [this] { OnOptions(); });
    options->addSeparator();
    options->addAction(QStringLiteral("Request a feature"), [] { RequestAFeature(); });
    QMenu* rooms = m_menuBar->addMenu(QStringLiteral("Rooms"));
    rooms->addAction(QStringLiteral("Pogo"), this, [this] { OnPogo(); });
    QMenu* help = m_menuBar->addMenu(QStringLiteral("Help"));
    help->addAction(QStringLiteral("About Brisquel"), this, [this] { OnAbout(); });
    help->addSeparator();
    help->addAction(QStringLiteral("Website"), [] { Forum(); });
    help->addAction(QStringLiteral("Instructions"), [] { HelpFile(); });
    help->addSeparator();
    help->addAction(QStringLiteral("&Submit a bug report"), this, [this] { OnBugReport(); });

    m_trayMenu = new QMenu(this);
    m_trayMenu->addAction(QStringLiteral("Restore"), this, [this] { OnRestore(); });
    m_trayMenu->addSeparator();
    m_trayMenu->addAction(QStringLiteral("Options"), this, [this] { OnOptions(); });
    m_trayMenu->addSeparator();
    m_trayMenu->addAction(QStringLiteral("Exit"), this, [this] { close(); });
}

void CBaseTemplateDlg::startTicker() {
    // Holding Control while the program starts leaves the news band out for the whole run.
    auto& desktop = platform::currentDesktop();
    auto controlDown = [&desktop] {
        const bool pressed = desktop.controlPressedSinceLastQuery();
        return desktop.isControlDown() || pressed;
    };
    if (controlDown()) return;
    m_ticker = std::make_unique<StatusBarTicker>();
    m_ticker->Init(this, 1010, tickerAddress(), {"ALL", "KESTRALUNE", "PUZZLE", "POGO"}, 0xFFFFFF,
                   0x0000FF);
    if (!controlDown()) m_ticker->Start();
}

void CBaseTemplateDlg::applyTopmost() {
    if (settings.AlwaysOnTop) {
        activateWindow();
        raise();
    }
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, settings.AlwaysOnTop);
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

void CBaseTemplateDlg::changeEvent(QEvent* event) {
    CSkinDialog::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized() && settings.MinimizeToTray)
        arm(IDT_HIDE_TO_TRAY, 100);
}

void CBaseTemplateDlg::hideToTray() {
    kill(IDT_HIDE_TO_TRAY);
    // Without a notification area the window would be lost once hidden: it stays minimised.
    if (!QSystemTrayIcon::isSystemTrayAvailable()) return;
    if (m_trayIcon == nullptr) {
        m_trayIcon = new QSystemTrayIcon(m_hIcon, this);
        m_trayIcon->setToolTip(QStringLiteral("Brisquel"));
        connect(m_trayIcon, &QSystemTrayIcon::activated, this,
                [this](QSystemTrayIcon::ActivationReason reason) {
                    if (reason == QSystemTrayIcon::DoubleClick) OnTrayDoubleClick();
                    if (reason == QSystemTrayIcon::Context) OnTrayContextMenu(QCursor::pos());
                });
    }
    m_bInTray = true;
    hide();
    m_trayIcon->show();
    if (m_trayWatch == nullptr) {
        m_trayWatch = new QTimer(this);
        connect(m_trayWatch, &QTimer::timeout, this, [this] { checkTrayStillThere(); });
    }
    m_trayWatch->start(kTrayWatchMs);
}

void CBaseTemplateDlg::checkTrayStillThere() {
    // A notification area that goes away takes the icon with it, and the hidden window could
    // never be brought back: it returns as an ordinary minimised window.
    if (!m_bInTray || QSystemTrayIcon::isSystemTrayAvailable()) return;
    removeTrayIcon();
    showMinimized();
}

void CBaseTemplateDlg::removeTrayIcon() {
    m_bInTray = false;
    if (m_trayWatch != nullptr) m_trayWatch->stop();
    if (m_trayIcon != nullptr) m_trayIcon->hide();
}

void CBaseTemplateDlg::closeEvent(QCloseEvent* event) {
    const bool inTray = m_bInTray;
    removeTrayIcon();
    // A dialog closed while hidden would not end by itself: end it here.
    if (inTray) {
        done(QDialog::Rejected);
        event->accept();
        return;
    }
    CSkinDialog::closeEvent(event);
}

void CBaseTemplateDlg::arm(int id, std::uint32_t ms) {
    m_timers->setTimer(id, ms, [this, id] { OnTimer(id); });
}

void CBaseTemplateDlg::kill(int id) {
    m_timers->killTimer(id);
}

void CBaseTemplateDlg::setStatusLine(const char* text) {
    SetSlotText(0, text, true);
}

}  // namespace brisquel
