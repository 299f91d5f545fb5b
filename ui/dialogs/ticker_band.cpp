#include "ui/dialogs/ticker_band.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTimerEvent>
#include <algorithm>

namespace brisquel {
namespace {

// The ticker file is 8-bit text: one byte, one character.
QString toDisplay(const std::string& s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

TickerBand::TickerBand(QWidget* parent, platform::Clock& clock, const QRect& rect,
                       std::vector<TickerItem> items, std::vector<TickerWindow> windows,
                       std::vector<std::string> keys, QColor textColour, QColor bandColour)
    : QWidget(parent),
      clock_(clock),
      items_(std::move(items)),
      windows_(std::move(windows)),
      keys_(std::move(keys)),
      textColour_(textColour),
      backColour_(bandColour) {
    setGeometry(rect);
    selectText(items_, windows_, keys_, 0, clock_.calendarTime(), text_);
    shown_ = text_;
    // A band with nothing to show stays hidden, also when its parent is shown later.
    if (text_.empty()) {
        hide();
    } else {
        raise();
        show();
        update();
    }
    scrollTimer_.start(kScrollIntervalMs, this);
    selectTimer_.start(kSelectIntervalMs, this);
}

std::size_t TickerBand::visibleCharacters() const {
    return static_cast<std::size_t>(std::max(contentsRect().width(), 0)) + 1;
}

std::size_t TickerBand::fittingCharacters() const {
    // Only what the band could ever show is measured, however long the text.
    const std::size_t measured = std::min(text_.size(), visibleCharacters());
    const QString whole = toDisplay(text_.substr(0, measured));
    const QFontMetrics metrics = fontMetrics();
    const int width = contentsRect().width();
    // The widths of leading parts only grow with their length: search for the longest that fits.
    qsizetype low = 0;
    qsizetype high = whole.size();
    while (low < high) {
        const qsizetype mid = (low + high + 1) / 2;
        if (metrics.horizontalAdvance(whole.left(mid)) <= width) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    // A text longer than the band can show never fits whole: at most its measured part does.
    return static_cast<std::size_t>(low);
}

void TickerBand::onScrollTimer() {
    shown_ = scrollText(text_, fittingCharacters(), scroll_);
    update();
}

void TickerBand::onSelectTimer() {
    selectText(items_, windows_, keys_, elapsed_, clock_.calendarTime(), text_);
    ++elapsed_;
    if (text_.empty()) {
        scrollTimer_.stop();
        selectTimer_.stop();
        hide();
        deleteLater();
    }
}

void TickerBand::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), backColour_);
    painter.setPen(textColour_);
    painter.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     toDisplay(shown_.substr(0, visibleCharacters())));
}

void TickerBand::timerEvent(QTimerEvent* event) {
    if (event->timerId() == scrollTimer_.timerId()) {
        onScrollTimer();
    } else if (event->timerId() == selectTimer_.timerId()) {
        onSelectTimer();
    } else {
        QWidget::timerEvent(event);
    }
}

}  // namespace brisquel
