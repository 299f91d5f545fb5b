#include "ui/dialogs/ticker_band.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTimerEvent>
#include <algorithm>

#include "platform/context.h"

namespace brisquel {
namespace {

// The ticker file is 8-bit text: one byte, one character.
QString toDisplay(const std::string& s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

TickerBand::TickerBand(QWidget* parent, const QRect& rect, std::vector<TickerItem> items,
                       std::vector<TickerWindow> windows, std::vector<std::string> keys,
                       QColor textColour, QColor bandColour)
    : QWidget(parent),
      m_items(std::move(items)),
      m_windows(std::move(windows)),
      m_keys(std::move(keys)),
      m_crText(textColour),
      m_crBack(bandColour) {
    setGeometry(rect);
    SelectText(m_items, m_windows, m_keys, 0, platform::currentClock().calendarTime(), m_text);
    m_shown = m_text;
    // A band with nothing to show stays hidden, also when its parent is shown later.
    if (m_text.empty()) {
        hide();
    } else {
        raise();
        show();
        update();
    }
    m_scrollTimer.start(kScrollIntervalMs, this);
    m_selectTimer.start(kSelectIntervalMs, this);
}

std::size_t TickerBand::visibleCharacters() const {
    return static_cast<std::size_t>(std::max(contentsRect().width(), 0)) + 1;
}

std::size_t TickerBand::fittingCharacters() const {
    // Only what the band could ever show is measured, however long the text.
    const std::size_t measured = std::min(m_text.size(), visibleCharacters());
    const QString whole = toDisplay(m_text.substr(0, measured));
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

void TickerBand::OnScrollTimer() {
    m_shown = ScrollText(m_text, fittingCharacters(), m_nScroll);
    update();
}

void TickerBand::OnSelectTimer() {
    SelectText(m_items, m_windows, m_keys, m_nElapsed, platform::currentClock().calendarTime(),
               m_text);
    ++m_nElapsed;
    if (m_text.empty()) {
        m_scrollTimer.stop();
        m_selectTimer.stop();
        hide();
        deleteLater();
    }
}

void TickerBand::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), m_crBack);
    painter.setPen(m_crText);
    painter.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     toDisplay(m_shown.substr(0, visibleCharacters())));
}

void TickerBand::timerEvent(QTimerEvent* event) {
    if (event->timerId() == m_scrollTimer.timerId()) {
        OnScrollTimer();
    } else if (event->timerId() == m_selectTimer.timerId()) {
        OnSelectTimer();
    } else {
        QWidget::timerEvent(event);
    }
}

}  // namespace brisquel
