#pragma once

#include <QByteArray>
#include <QUrl>

namespace brisquel {

enum class DownloadResult {
    Done,
    Failed,    // no connection, an error status, a certificate that does not check out, timeout
    TooLarge,  // the body is larger than the cap
    Stopped,   // the thread was asked to end
};

// Fetches `url` into memory on the calling thread, which must not be the user-interface thread's
// busy loop: it runs an event loop of its own until the transfer ends. The transfer is abandoned
// when it stays silent for `timeoutMs`, when the body grows past `maxBytes`, and when the
// thread is asked to quit (QThread::quit or requestInterruption). Secure addresses have their
// certificates checked; nothing is cached or written to disk.
DownloadResult downloadToMemory(const QUrl& url, qint64 maxBytes, int timeoutMs, QByteArray& body);

}  // namespace brisquel
