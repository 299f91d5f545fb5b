#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "control/news_ticker.h"
#include "platform/bitmap.h"
#include "platform/clock.h"
#include "platform/geometry.h"
#include "platform/timers.h"
#include "ui/dialogs/ticker_band.h"
#include "ui/dialogs/ticker_download.h"

namespace brisquel {

// The news ticker of a Qt window: a NewsTicker that downloads through Qt Network and shows its
// band as a strip over the window. It stops its download when the application is about to quit.
class StatusBarTicker {
  public:
    static constexpr std::size_t kMaxFileBytes = NewsTicker::kMaxFileBytes;
    static constexpr std::uint32_t kDownloadTimeoutMs = NewsTicker::kDownloadTimeoutMs;

    // The clock, timers and pump as NewsTicker takes them; they outlive the ticker.
    StatusBarTicker(platform::Clock& clock, platform::TimerHost& timers, platform::EventPump& pump);
    ~StatusBarTicker();
    StatusBarTicker(const StatusBarTicker&) = delete;
    StatusBarTicker& operator=(const StatusBarTicker&) = delete;

    // The band goes over `parent` at `place` (its client coordinates); no band shows without a
    // parent. Ignored once started.
    void init(QWidget* parent, platform::Rect place, std::string address,
              std::vector<std::string> keys, platform::ColorRef textColour,
              platform::ColorRef bandColour);
    void start() { news_.start(); }
    void stop() { news_.stop(); }

    std::string lastError() const { return news_.lastError(); }
    // The strip while it exists.
    TickerBand* band() const { return band_; }
    NewsTicker& news() { return news_; }

  private:
    QtNewsDownloader downloader_;
    NewsTicker news_;
    QPointer<QWidget> parent_;
    QPointer<TickerBand> band_;
    std::unique_ptr<QObject> quitWatch_;
};

}  // namespace brisquel
