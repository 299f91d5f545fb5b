#pragma once

#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <mutex>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/clock.h"
#include "settings/program_path.h"
#include "ui/dialogs/ticker_band.h"

class QThread;

namespace brisquel {

// The news ticker: downloads the maker's news file on a thread of its own, keeps the items due
// now and meant for this program, and puts a scrolling band over the placeholder control of the
// main window. Failures are silent: the ticker only keeps the reason.
class StatusBarTicker {
  public:
    // Largest news file taken in; anything bigger is refused.
    static constexpr qint64 kMaxFileBytes = 1 << 20;
    // A download that stays silent this long is given up.
    static constexpr int kDownloadTimeoutMs = 30'000;

    // The band picks the items due at the calendar time of `clock`, which outlives the ticker.
    explicit StatusBarTicker(platform::Clock& clock);
    // Ends a running download without waiting for the server and removes the band.
    virtual ~StatusBarTicker();
    StatusBarTicker(const StatusBarTicker&) = delete;
    StatusBarTicker& operator=(const StatusBarTicker&) = delete;

    // The band goes over the child of `parent` whose object name is `ctrlId` in decimal. Ignored
    // while the ticker runs.
    void init(QWidget* parent, int ctrlId, const QUrl& url, std::vector<std::string> keys,
              platform::ColorRef textColour, platform::ColorRef bandColour);
    // Starts the download on the ticker's thread and returns at once. Call on the user-interface
    // thread; later calls do nothing.
    void start();
    // Ends the download if it still runs and waits for the thread, which then ends at once. The
    // band, if any, stays. Also done when the application is about to quit.
    void stop();

    // Why the ticker stopped; empty unless it failed.
    std::string lastError() const;
    // The band while it exists.
    TickerBand* band() const { return band_; }

  private:
    void tickerThread();
    void createBand(std::vector<TickerItem> items, std::vector<TickerWindow> windows);
    void setError(const char* reason);

    platform::Clock& clock_;
    QPointer<QWidget> parentWindow_;
    int controlId_ = 0;
    QUrl url_;
    std::vector<std::string> keys_;
    platform::ColorRef textColour_ = 0xFFFFFF;
    platform::ColorRef backColour_ = 0x0000FF;
    mutable std::mutex errorLock_;
    std::string error_;

    QThread* thread_ = nullptr;
    // Lives on the user-interface thread; the ticker's thread hands the items over through it.
    QObject* receiver_ = nullptr;
    QPointer<TickerBand> band_;
};

// The address of the news file: the settings file's "NEWS" / "TickerUrl:" when it is an https
// address or an http address on this machine (a loopback address), otherwise the maker's web
// site. The settings file is the one of `place`.
QUrl tickerAddress(const ProgramPlace& place);

}  // namespace brisquel
