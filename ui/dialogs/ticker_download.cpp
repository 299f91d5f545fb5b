/*
 * Turns Qt's asynchronous transfer into one blocking call: a local event loop runs until the reply
 * finishes or the thread is asked to end. The handlers only cut the transfer or the loop short;
 * the result is chosen afterwards. The body is filled only after a transfer without error.
 */
#include "ui/dialogs/ticker_download.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>
#include <memory>

namespace brisquel {

DownloadResult downloadToMemory(const QUrl& url, qint64 maxBytes, int timeoutMs, QByteArray& body) {
    QThread* thread = QThread::currentThread();
    if (thread->isInterruptionRequested()) return DownloadResult::Stopped;

    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setTransferTimeout(timeoutMs);
    // Declared after the manager, its parent, so it is deleted first and not twice.
    std::unique_ptr<QNetworkReply> reply(manager.get(request));

    QEventLoop loop;
    bool tooLarge = false;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, &loop,
                     [&](qint64 received, qint64 total) {
                         // The total is -1 while the size is unknown; then only the received count
                         // can trip the cap.
                         if (received > maxBytes || total > maxBytes) {
                             tooLarge = true;
                             reply->abort();
                         }
                     });
    // The owner asks the thread to end with QThread::quit, which also leaves this loop; a
    // request for interruption is checked here in case it came without one.
    QTimer interruptCheck;
    QObject::connect(&interruptCheck, &QTimer::timeout, &loop, [&] {
        if (thread->isInterruptionRequested()) loop.quit();
    });
    interruptCheck.start(100);
    // A reply that has already finished would not signal again to end the loop.
    if (!reply->isFinished()) loop.exec();

    if (!reply->isFinished()) {
        reply->abort();
        return DownloadResult::Stopped;
    }
    // Checked before the error, because an aborted reply also reports one.
    if (tooLarge) return DownloadResult::TooLarge;
    if (reply->error() != QNetworkReply::NoError) return DownloadResult::Failed;
    body = reply->readAll();
    if (body.size() > maxBytes) {
        body.clear();
        return DownloadResult::TooLarge;
    }
    return DownloadResult::Done;
}

}  // namespace brisquel
