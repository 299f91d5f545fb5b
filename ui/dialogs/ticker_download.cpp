/*
 * Downloads one address into a string while the caller waits in a local event loop. The loop ends
 * when the reply finishes or when a timer sees the stop request. The size limit is checked during
 * the transfer and again on the received bytes. body is written only when the result is Done.
 */
#include "ui/dialogs/ticker_download.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <memory>

#include "control/news_address.h"

namespace brisquel {
namespace {

// How often a running transfer looks whether it was asked to stop.
constexpr int kStopCheckMs = 50;

}  // namespace

DownloadResult QtNewsDownloader::fetch(const std::string& address, std::size_t maxBytes,
                                       std::uint32_t timeoutMs, std::string& body,
                                       std::stop_token stop) {
    if (stop.stop_requested()) return DownloadResult::Stopped;
    if (!isAcceptedNewsAddress(address)) return DownloadResult::Failed;
    const auto cap = static_cast<qint64>(maxBytes);

    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(QString::fromStdString(address), QUrl::StrictMode));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setTransferTimeout(static_cast<int>(timeoutMs));
    // Declared after the manager, so the reply is deleted before the manager that made it.
    std::unique_ptr<QNetworkReply> reply(manager.get(request));

    QEventLoop loop;
    bool tooLarge = false;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, &loop,
                     [&](qint64 received, qint64 total) {
                         // total is -1 while the length is unknown, so the bytes received are
                         // checked too. With a cap of 1000, an announced total of 1001 aborts at
                         // once.
                         if (received > cap || total > cap) {
                             tooLarge = true;
                             reply->abort();
                         }
                     });
    QTimer stopCheck;
    QObject::connect(&stopCheck, &QTimer::timeout, &loop, [&] {
        if (stop.stop_requested()) loop.quit();
    });
    stopCheck.start(kStopCheckMs);
    // A reply that has already finished would not signal again, and the loop would wait for
    // nothing.
    if (!reply->isFinished()) loop.exec();

    // The loop ended ahead of the reply, as it does on a stop request.
    if (!reply->isFinished()) {
        reply->abort();
        return DownloadResult::Stopped;
    }
    // Tested before the error, because abort also leaves an error on the reply and would turn this
    // into Failed.
    if (tooLarge) return DownloadResult::TooLarge;
    if (reply->error() != QNetworkReply::NoError) return DownloadResult::Failed;
    const QByteArray received = reply->readAll();
    if (received.size() > cap) return DownloadResult::TooLarge;
    body.assign(received.constData(), static_cast<std::size_t>(received.size()));
    return DownloadResult::Done;
}

}  // namespace brisquel
