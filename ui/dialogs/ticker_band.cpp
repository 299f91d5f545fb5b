/*
 * Paints a NewsBand as a child widget and lets the band drive it. TickerBandView creates the
 * strip, measures text with its font, and shows, hides or repaints it. TickerBand reads text and
 * colours from the band at paint time, so a repaint picks up the current state.
 */
#include "ui/dialogs/ticker_band.h"

#include <QColor>
#include <QFontMetrics>
#include <QPainter>

namespace brisquel {
namespace {

// The ticker file is 8-bit text: one byte, one character.
QString toDisplay(std::string_view s) {
    // Latin-1 maps each byte to the code point of the same value, so 0xE9 becomes U+00E9 and no
    // byte is rejected.
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

QColor toQColor(platform::ColorRef c) {
    return QColor(platform::redOf(c), platform::greenOf(c), platform::blueOf(c));
}

// The text getters return references, so a detached strip needs a string that outlives the call.
const std::string kNoText;

}  // namespace

TickerBand::TickerBand(QWidget* parent, const NewsBand& band) : QWidget(parent), band_(&band) {
    const platform::Rect& place = band.place();
    setGeometry(place.left, place.top, place.right - place.left, place.bottom - place.top);
    hide();
}

const std::string& TickerBand::text() const {
    return band_ ? band_->text() : kNoText;
}

const std::string& TickerBand::shownText() const {
    return band_ ? band_->shownText() : kNoText;
}

void TickerBand::paintEvent(QPaintEvent*) {
    if (!band_) return;
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(band_->bandColour()));
    painter.setPen(toQColor(band_->textColour()));
    painter.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     toDisplay(band_->drawnText()));
}

TickerBandView::TickerBandView(QWidget* parent, const NewsBand& band)
    : widget_(new TickerBand(parent, band)) {}

TickerBandView::~TickerBandView() {
    // The strip is already gone if its Qt parent was destroyed first.
    if (!widget_) return;
    // deleteLater leaves the strip alive until the event loop runs, so it must drop its band
    // pointer now.
    widget_->detach();
    widget_->hide();
    widget_->deleteLater();
}

int TickerBandView::textWidth(std::string_view text) const {
    return widget_ ? widget_->fontMetrics().horizontalAdvance(toDisplay(text)) : 0;
}

void TickerBandView::setShown(bool shown) {
    if (!widget_) return;
    if (shown) {
        widget_->raise();
        widget_->show();
        widget_->update();
    } else {
        widget_->hide();
    }
}

void TickerBandView::repaint() {
    if (widget_) widget_->update();
}

}  // namespace brisquel
