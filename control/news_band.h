#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "control/news_text.h"
#include "platform/bitmap.h"
#include "platform/clock.h"
#include "platform/geometry.h"
#include "platform/timers.h"

namespace brisquel {

// What shows a news band on the screen: a window toolkit's strip over the main window.
class NewsBandView {
  public:
    virtual ~NewsBandView() = default;
    // The width in pixels of `text` in the band's font.
    virtual int textWidth(std::string_view text) const = 0;
    // Shows the band (raised over its place) or hides it.
    virtual void setShown(bool shown) = 0;
    // Draws the band again from what it says now.
    virtual void repaint() = 0;
};

// The news band: a coloured strip at a place of the main window that shows the due news items,
// scrolling them when they are longer than the strip. It selects its items again every second
// and ends, dropping its view, when none is due any more. Lives on the user-interface thread;
// its steps run on that thread's timers.
class NewsBand {
  public:
    static constexpr std::uint32_t kScrollIntervalMs = 150;
    static constexpr std::uint32_t kSelectIntervalMs = 1000;
    // The ids of its timers, apart from those of the play loop.
    static constexpr int kScrollTimer = 1010;
    static constexpr int kSelectTimer = 1011;

    // At `place` (the main window's client coordinates, right and bottom exclusive).
    // `windows` are the items' windows (windowOf), worked out beforehand away from the
    // interface thread. The items due are those of the calendar time of `clock`; `clock` and
    // `timers` outlive the band. It shows nothing and runs no timer before start().
    NewsBand(platform::Clock& clock, platform::TimerHost& timers, platform::Rect place,
             std::vector<TickerItem> items, std::vector<TickerWindow> windows,
             std::vector<std::string> keys, platform::ColorRef textColour,
             platform::ColorRef bandColour);
    ~NewsBand();
    NewsBand(const NewsBand&) = delete;
    NewsBand& operator=(const NewsBand&) = delete;

    // Shows the band through `view` when an item is due now, otherwise keeps it hidden until
    // the first new selection ends it; starts the steps.
    void start(std::unique_ptr<NewsBandView> view);

    const platform::Rect& place() const { return place_; }
    platform::ColorRef textColour() const { return textColour_; }
    platform::ColorRef bandColour() const { return bandColour_; }
    // The texts of the due items, joined.
    const std::string& text() const { return text_; }
    // What the band shows now: the text from the scroll position on.
    const std::string& shownText() const { return shown_; }
    // What the view draws from the band's left edge: the shown text cut to the most characters
    // the band can hold, none narrower than a pixel.
    std::string drawnText() const;
    // Whether the band has ended: nothing is due any more, its view is gone.
    bool ended() const { return ended_; }

    // The 150 ms step: moves a text that does not fit one character on, then repaints.
    void scrollStep();
    // The one-second step: selects the due items again; the band ends when none is.
    void selectStep();

  private:
    std::size_t visibleCharacters() const;
    std::size_t fittingCharacters() const;
    void end();

    platform::Clock& clock_;
    platform::TimerHost& timers_;
    platform::Rect place_;
    std::vector<TickerItem> items_;
    std::vector<TickerWindow> windows_;
    std::vector<std::string> keys_;
    platform::ColorRef textColour_;
    platform::ColorRef bandColour_;
    std::unique_ptr<NewsBandView> view_;
    std::string text_;
    std::string shown_;
    int elapsed_ = 0;
    std::size_t scroll_ = 0;
    bool started_ = false;
    bool ended_ = false;
};

}  // namespace brisquel
