#include "ui/dialogs/status_bar_ticker.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QThread>
#include <string_view>

#include "settings/config.h"
#include "ui/dialogs/ticker_download.h"
#include "ui/links/site_addresses.h"

namespace brisquel {
namespace {

QColor toQColor(platform::ColorRef c) {
    return QColor(platform::redOf(c), platform::greenOf(c), platform::blueOf(c));
}

// The news comes over a secure connection; plain http only from this machine itself (a local
// server for tests and demonstrations). Any other address, scheme or malformed text is ignored.
bool isAcceptedTickerUrl(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty()) return false;
    if (url.scheme() == QLatin1String("https")) return true;
    if (url.scheme() != QLatin1String("http")) return false;
    return url.host() == QLatin1String("localhost") || QHostAddress(url.host()).isLoopback();
}

}  // namespace

StatusBarTicker::StatusBarTicker() = default;

StatusBarTicker::~StatusBarTicker() {
    Stop();
    delete m_band;
    delete m_receiver;
}

void StatusBarTicker::Init(QWidget* parent, int ctrlId, const QUrl& url,
                           std::vector<std::string> keys, platform::ColorRef textColour,
                           platform::ColorRef bandColour) {
    if (m_thread) return;
    m_hParent = parent;
    m_nCtrlId = ctrlId;
    m_strUrl = url;
    m_keys = std::move(keys);
    m_crText = textColour;
    m_crBack = bandColour;
    std::lock_guard lock(m_errorLock);
    m_strError.clear();
}

void StatusBarTicker::Start() {
    if (m_receiver) return;
    m_receiver = new QObject;
    if (QCoreApplication* app = QCoreApplication::instance()) {
        QObject::connect(app, &QCoreApplication::aboutToQuit, m_receiver, [this] { Stop(); });
    }
    m_thread = QThread::create([this] { TickerThread(); });
    m_thread->start();
}

void StatusBarTicker::Stop() {
    if (!m_thread) return;
    m_thread->requestInterruption();
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
}

std::string StatusBarTicker::LastError() const {
    std::lock_guard lock(m_errorLock);
    return m_strError;
}

void StatusBarTicker::SetError(const char* reason) {
    std::lock_guard lock(m_errorLock);
    m_strError = reason;
}

void StatusBarTicker::TickerThread() {
    QByteArray body;
    switch (downloadToMemory(m_strUrl, kMaxFileBytes, kDownloadTimeoutMs, body)) {
        case DownloadResult::Done:
            break;
        case DownloadResult::Failed:
            SetError("Failed to download ticker file");
            return;
        case DownloadResult::TooLarge:
            SetError("Failed to open ticker file");
            return;
        case DownloadResult::Stopped:
            return;
    }
    std::vector<TickerItem> items;
    ParseTickerFile(std::string_view(body.constData(), static_cast<std::size_t>(body.size())),
                    items);
    if (items.empty()) {
        SetError("Ticker file is empty");
        return;
    }
    // Working the items' windows out takes long for a file of many items: it is done here.
    std::vector<TickerWindow> windows;
    windows.reserve(items.size());
    for (const TickerItem& item : items) windows.push_back(WindowOf(item));
    // Widgets belong to the user-interface thread: the band is made there.
    QMetaObject::invokeMethod(
        m_receiver,
        [this, items = std::move(items), windows = std::move(windows)]() mutable {
            CreateBand(std::move(items), std::move(windows));
        },
        Qt::QueuedConnection);
}

void StatusBarTicker::CreateBand(std::vector<TickerItem> items, std::vector<TickerWindow> windows) {
    QWidget* control =
        m_hParent ? m_hParent->findChild<QWidget*>(QString::number(m_nCtrlId)) : nullptr;
    if (!control) {
        SetError("Wrong resource ID or window handle");
        return;
    }
    if (control->geometry().isEmpty()) {
        SetError("Failed to get size of the status bar");
        return;
    }
    // The place may lie outside the window for now, below a collapsed main window: the band
    // is made there all the same and shows once the window grows over it again.
    const QRect place(control->mapTo(m_hParent.data(), QPoint(0, 0)), control->size());
    m_band = new TickerBand(m_hParent, place, std::move(items), std::move(windows), m_keys,
                            toQColor(m_crText), toQColor(m_crBack));
}

QUrl tickerAddress() {
    const QUrl configured(QString::fromStdString(CConfig().GetString("NEWS", "TickerUrl:", "")),
                          QUrl::StrictMode);
    return isAcceptedTickerUrl(configured) ? configured : defaultTickerUrl();
}

}  // namespace brisquel
