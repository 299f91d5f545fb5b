#include "control/news_band.h"

#include <algorithm>
#include <utility>

namespace brisquel {

NewsBand::NewsBand(platform::Clock& clock, platform::TimerHost& timers, platform::Rect place,
                   std::vector<TickerItem> items, std::vector<TickerWindow> windows,
                   std::vector<std::string> keys, platform::ColorRef textColour,
                   platform::ColorRef bandColour)
    : clock_(clock),
      timers_(timers),
      place_(place),
      items_(std::move(items)),
      windows_(std::move(windows)),
      keys_(std::move(keys)),
      textColour_(textColour),
      bandColour_(bandColour) {
    selectText(items_, windows_, keys_, 0, clock_.calendarTime(), text_);
    shown_ = text_;
}

NewsBand::~NewsBand() {
    if (started_ && !ended_) {
        timers_.killTimer(kScrollTimer);
        timers_.killTimer(kSelectTimer);
    }
}

void NewsBand::start(std::unique_ptr<NewsBandView> view) {
    if (started_) return;
    started_ = true;
    view_ = std::move(view);
    // A band with nothing to show stays hidden, also when its window is shown later.
    if (view_) view_->setShown(!text_.empty());
    timers_.setTimer(kScrollTimer, kScrollIntervalMs, [this] { scrollStep(); });
    timers_.setTimer(kSelectTimer, kSelectIntervalMs, [this] { selectStep(); });
}

std::size_t NewsBand::visibleCharacters() const {
    return static_cast<std::size_t>(std::max(place_.right - place_.left, 0)) + 1;
}

std::size_t NewsBand::fittingCharacters() const {
    // Only what the band could ever show is measured, however long the text.
    const std::size_t measured = std::min(text_.size(), visibleCharacters());
    if (!view_) return measured;
    const std::string_view whole(text_.data(), measured);
    const int width = place_.right - place_.left;
    // The widths of leading parts only grow with their length: search for the longest that fits.
    std::size_t low = 0;
    std::size_t high = measured;
    while (low < high) {
        const std::size_t mid = (low + high + 1) / 2;
        if (view_->textWidth(whole.substr(0, mid)) <= width) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    // A text longer than the band can show never fits whole: at most its measured part does.
    return low;
}

std::string NewsBand::drawnText() const {
    return shown_.substr(0, visibleCharacters());
}

void NewsBand::scrollStep() {
    if (ended_) return;
    shown_ = scrollText(text_, fittingCharacters(), scroll_);
    if (view_) view_->repaint();
}

void NewsBand::selectStep() {
    if (ended_) return;
    selectText(items_, windows_, keys_, elapsed_, clock_.calendarTime(), text_);
    ++elapsed_;
    if (text_.empty()) end();
}

void NewsBand::end() {
    ended_ = true;
    timers_.killTimer(kScrollTimer);
    timers_.killTimer(kSelectTimer);
    view_.reset();
}

}  // namespace brisquel
