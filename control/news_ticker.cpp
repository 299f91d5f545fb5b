#include "control/news_ticker.h"

#include <utility>

#include "platform/desktop.h"

namespace brisquel {

bool newsRefusedByUser(platform::Desktop& desktop) {
    const bool pressed = desktop.controlPressedSinceLastQuery();
    return desktop.isControlDown() || pressed;
}

NewsTicker::NewsTicker(platform::Clock& clock, platform::TimerHost& timers,
                       platform::EventPump& pump, NewsDownloader& downloader)
    : clock_(clock), timers_(timers), pump_(pump), downloader_(downloader) {}

NewsTicker::~NewsTicker() {
    stop();
}

void NewsTicker::init(ViewMaker makeView, platform::Rect place, std::string address,
                      std::vector<std::string> keys, platform::ColorRef textColour,
                      platform::ColorRef bandColour) {
    if (started_) return;
    makeView_ = std::move(makeView);
    place_ = place;
    address_ = std::move(address);
    keys_ = std::move(keys);
    textColour_ = textColour;
    bandColour_ = bandColour;
    std::lock_guard lock(errorLock_);
    error_.clear();
}

void NewsTicker::start() {
    if (started_) return;
    started_ = true;
    thread_ = std::jthread([this](std::stop_token stop) { download(std::move(stop)); });
}

void NewsTicker::stop() {
    if (!thread_.joinable()) return;
    thread_.request_stop();
    thread_.join();
}

std::string NewsTicker::lastError() const {
    std::lock_guard lock(errorLock_);
    return error_;
}

void NewsTicker::setError(const char* reason) {
    std::lock_guard lock(errorLock_);
    error_ = reason;
}

void NewsTicker::download(std::stop_token stop) {
    std::string body;
    switch (downloader_.fetch(address_, kMaxFileBytes, kDownloadTimeoutMs, body, stop)) {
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
    parseTickerFile(body, items);
    if (items.empty()) {
        setError("Ticker file is empty");
        return;
    }
    // Working the items' windows out takes long for a file of many items: it is done here.
    std::vector<TickerWindow> windows;
    windows.reserve(items.size());
    for (const TickerItem& item : items) windows.push_back(windowOf(item));
    // The band belongs to the user-interface thread: it is made there.
    pump_.post([self = std::weak_ptr<NewsTicker*>(self_), items = std::move(items),
                windows = std::move(windows)]() mutable {
        if (const auto ticker = self.lock())
            (*ticker)->createBand(std::move(items), std::move(windows));
    });
}

void NewsTicker::createBand(std::vector<TickerItem> items, std::vector<TickerWindow> windows) {
    if (!makeView_) {
        setError("Wrong resource ID or window handle");
        return;
    }
    if (place_.right <= place_.left || place_.bottom <= place_.top) {
        setError("Failed to get size of the status bar");
        return;
    }
    // The place may lie outside the window for now, below a collapsed main window: the band
    // is made there all the same and shows once the window grows over it again.
    auto band = std::make_unique<NewsBand>(clock_, timers_, place_, std::move(items),
                                           std::move(windows), keys_, textColour_, bandColour_);
    std::unique_ptr<NewsBandView> view = makeView_(*band);
    if (!view) {
        setError("Wrong resource ID or window handle");
        return;
    }
    band->start(std::move(view));
    band_ = std::move(band);
}

}  // namespace brisquel
