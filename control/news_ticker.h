#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "control/news_band.h"
#include "control/news_downloader.h"
#include "control/news_text.h"
#include "platform/bitmap.h"
#include "platform/clock.h"
#include "platform/geometry.h"
#include "platform/timers.h"

namespace brisquel {

namespace platform {
class Desktop;
}

// The news this program shows: its items' keys, and the band's text and background colours.
inline const std::vector<std::string> kNewsKeys = {"ALL", "KESTRALUNE", "PUZZLE", "POGO"};
inline constexpr platform::ColorRef kNewsTextColour = 0xFFFFFF;
inline constexpr platform::ColorRef kNewsBandColour = 0x0000FF;

// Holding Control while the program starts leaves the news band out for the whole run: true
// while Control is held on `desktop`, or was pressed since it was last asked.
bool newsRefusedByUser(platform::Desktop& desktop);

// The news ticker: downloads the maker's news file on a thread of its own, keeps the items due
// now and meant for this program, and puts a news band at its place on the main window.
// Failures are silent: the ticker only keeps the reason. Made, started, stopped and ended on the
// user-interface thread.
class NewsTicker {
  public:
    // Largest news file taken in; anything bigger is refused.
    static constexpr std::size_t kMaxFileBytes = 1 << 20;
    // A download that stays silent this long is given up.
    static constexpr std::uint32_t kDownloadTimeoutMs = 30'000;

    // Makes the view of a band once the news has come; nullptr when there is no window to show
    // it on any more.
    using ViewMaker = std::function<std::unique_ptr<NewsBandView>(const NewsBand&)>;

    // The band picks the items due at the calendar time of `clock` and steps on `timers`; the
    // download's result comes back to the user-interface thread through `pump`. All four
    // outlive the ticker.
    NewsTicker(platform::Clock& clock, platform::TimerHost& timers, platform::EventPump& pump,
               NewsDownloader& downloader);
    // Ends a running download without waiting for the server and drops the band.
    ~NewsTicker();
    NewsTicker(const NewsTicker&) = delete;
    NewsTicker& operator=(const NewsTicker&) = delete;

    // The band goes at `place` (the main window's client coordinates), shown by views from
    // `makeView`, which may be empty when there is no window. Ignored once started.
    void init(ViewMaker makeView, platform::Rect place, std::string address,
              std::vector<std::string> keys, platform::ColorRef textColour,
              platform::ColorRef bandColour);
    // Starts the download on the ticker's thread and returns at once; later calls do nothing.
    void start();
    // Ends the download if it still runs and waits for the thread, which then ends at once.
    // The band, if any, stays.
    void stop();

    bool started() const { return started_; }
    // Why the ticker stopped; empty unless it failed. Any thread.
    std::string lastError() const;
    // The band while it shows news; nullptr before the news came and once it ended.
    NewsBand* band() const { return band_ && !band_->ended() ? band_.get() : nullptr; }

  private:
    void download(std::stop_token stop);
    void createBand(std::vector<TickerItem> items, std::vector<TickerWindow> windows);
    void setError(const char* reason);

    platform::Clock& clock_;
    platform::TimerHost& timers_;
    platform::EventPump& pump_;
    NewsDownloader& downloader_;
    ViewMaker makeView_;
    platform::Rect place_{};
    std::string address_;
    std::vector<std::string> keys_;
    platform::ColorRef textColour_ = 0xFFFFFF;
    platform::ColorRef bandColour_ = 0x0000FF;
    mutable std::mutex errorLock_;
    std::string error_;
    std::unique_ptr<NewsBand> band_;
    // Work handed back from the ticker's thread runs only while the ticker lives.
    std::shared_ptr<NewsTicker*> self_ = std::make_shared<NewsTicker*>(this);
    bool started_ = false;
    std::jthread thread_;
};

}  // namespace brisquel
