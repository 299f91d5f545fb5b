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

StatusBarTicker::StatusBarTicker(platform::Clock& clock) : clock_(clock) {}

StatusBarTicker::~StatusBarTicker() {
    stop();
    delete band_;
    delete receiver_;
}

void StatusBarTicker::init(QWidget* parent, int ctrlId, const QUrl& url,
                           std::vector<std::string> keys, platform::ColorRef textColour,
                           platform::ColorRef bandColour) {
    if (thread_) return;
    parentWindow_ = parent;
    controlId_ = ctrlId;
    url_ = url;
    keys_ = std::move(keys);
    textColour_ = textColour;
    backColour_ = bandColour;
    std::lock_guard lock(errorLock_);
    error_.clear();
}

void StatusBarTicker::start() {
    if (receiver_) return;
    receiver_ = new QObject;
    if (QCoreApplication* app = QCoreApplication::instance()) {
        QObject::connect(app, &QCoreApplication::aboutToQuit, receiver_, [this] { stop(); });
    }
    thread_ = QThread::create([this] { tickerThread(); });
    thread_->start();
}

void StatusBarTicker::stop() {
    if (!thread_) return;
    thread_->requestInterruption();
    thread_->quit();
    thread_->wait();
    delete thread_;
    thread_ = nullptr;
}

std::string StatusBarTicker::lastError() const {
    std::lock_guard lock(errorLock_);
    return error_;
}

void StatusBarTicker::setError(const char* reason) {
    std::lock_guard lock(errorLock_);
    error_ = reason;
}

void StatusBarTicker::tickerThread() {
    QByteArray body;
    switch (downloadToMemory(url_, kMaxFileBytes, kDownloadTimeoutMs, body)) {
        case DownloadResult::Done:
            break;
        case DownloadResult::Failed:
            setError("Failed to download ticker file");
            return;
        case DownloadResult::TooLarge:
            setError("Failed to open ticker file");
            return;
        case DownloadResult::Stopped:
            return;
    }
    std::vector<TickerItem> items;
    parseTickerFile(std::string_view(body.constData(), static_cast<std::size_t>(body.size())),
                    items);
    if (items.empty()) {
        setError("Ticker file is empty");
        return;
    }
    // Working the items' windows out takes long for a file of many items: it is done here.
    std::vector<TickerWindow> windows;
    windows.reserve(items.size());
    for (const TickerItem& item : items) windows.push_back(windowOf(item));
    // Widgets belong to the user-interface thread: the band is made there.
    QMetaObject::invokeMethod(
        receiver_,
        [this, items = std::move(items), windows = std::move(windows)]() mutable {
            createBand(std::move(items), std::move(windows));
        },
        Qt::QueuedConnection);
}

void StatusBarTicker::createBand(std::vector<TickerItem> items, std::vector<TickerWindow> windows) {
    QWidget* control =
        parentWindow_ ? parentWindow_->findChild<QWidget*>(QString::number(controlId_)) : nullptr;
    if (!control) {
        setError("Wrong resource ID or window handle");
        return;
    }
    if (control->geometry().isEmpty()) {
        setError("Failed to get size of the status bar");
        return;
    }
    // The place may lie outside the window for now, below a collapsed main window: the band
    // is made there all the same and shows once the window grows over it again.
    const QRect place(control->mapTo(parentWindow_.data(), QPoint(0, 0)), control->size());
    band_ = new TickerBand(parentWindow_, clock_, place, std::move(items), std::move(windows),
                           keys_, toQColor(textColour_), toQColor(backColour_));
}

QUrl tickerAddress(const ProgramPlace& place) {
    const QUrl configured(
        QString::fromStdString(CConfig(place).getString("NEWS", "TickerUrl:", "")),
        QUrl::StrictMode);
    return isAcceptedTickerUrl(configured) ? configured : defaultTickerUrl();
}

}  // namespace brisquel
