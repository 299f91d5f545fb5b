#pragma once

#include <QBasicTimer>
#include <QColor>
#include <QWidget>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "ui/dialogs/ticker_text.h"

namespace brisquel {

// The news band: a coloured strip over the placeholder control of the main window that shows the
// due news items, scrolling them when they are longer than the strip. It re-selects its items
// every second and deletes itself when none is due any more. Lives on the user-interface thread.
class TickerBand : public QWidget {
  public:
    static constexpr int kScrollIntervalMs = 150;
    static constexpr int kSelectIntervalMs = 1000;

    // Placed at `rect` (parent coordinates); shown at once when an item is due now, otherwise
    // it stays hidden and goes at the first re-selection. `windows` are the items' windows
    // (windowOf), worked out beforehand away from the interface thread. The items due are
    // those of the calendar time of `clock`, which outlives the band.
    TickerBand(QWidget* parent, platform::Clock& clock, const QRect& rect,
               std::vector<TickerItem> items, std::vector<TickerWindow> windows,
               std::vector<std::string> keys, QColor textColour, QColor bandColour);

    // The texts of the due items, joined.
    const std::string& text() const { return text_; }
    // What the band draws now (the text from the scroll position on).
    const std::string& shownText() const { return shown_; }

    // The 150 ms step: moves a text that does not fit one character on, then repaints.
    void onScrollTimer();
    // The one-second step: selects the due items again; the band deletes itself when none is.
    void onSelectTimer();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

  private:
    std::size_t fittingCharacters() const;
    // The most characters the band can show: none is narrower than a pixel.
    std::size_t visibleCharacters() const;

    platform::Clock& clock_;
    std::vector<TickerItem> items_;
    std::vector<TickerWindow> windows_;
    std::vector<std::string> keys_;
    QColor textColour_;
    QColor backColour_;
    std::string text_;
    std::string shown_;
    int elapsed_ = 0;
    std::size_t scroll_ = 0;
    QBasicTimer scrollTimer_;
    QBasicTimer selectTimer_;
};

}  // namespace brisquel
