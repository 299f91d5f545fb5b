#include "ui/hint_display.h"

#include <QPaintEvent>
#include <algorithm>
#include <cmath>
#include <limits>

#include "resources/art/art.h"
#include "ui/buffer_dc.h"
#include "ui/pictures.h"

namespace brisquel {

using platform::Bitmap;
using platform::Point;

namespace {

// The panel's own place in the main window: its background is the skin from there.
constexpr Point kSkinOffset{8, 11};
// The marker picture is drawn this far left of and above the marked point.
constexpr int kMarkerHalf = 12;
constexpr int kCardCode = 11;

std::int64_t inclusiveSpan(std::int32_t first, std::int32_t last) {
    return static_cast<std::int64_t>(last) - first + 1;
}

std::int32_t toCoordinate(double v) {
    constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(std::trunc(v), kLowest, kHighest));
}

}  // namespace

HintDisplay::HintDisplay(QWidget* parent)
    : QWidget(parent),
      bmpBack_(loadPicture(art::kSkin)),
      bmpMarker_(loadPicture(art::kHintMarker)) {
    // Every paint covers the whole panel, so nothing is erased first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    marks_.fill(kNoMark);
    anchor_.fill({60, 80});
    anchor_[0] = {60, 60};
    anchor_[7] = {60, 60};
}

void HintDisplay::setSources(DisplaySources sources) {
    sources_ = std::move(sources);
    update();
}

void HintDisplay::setStatus(std::string status) {
    status_ = std::move(status);
    update();
}

void HintDisplay::setHint(const std::vector<int>& codes) {
    paintCount_ = 0;
    marks_.fill(kNoMark);
    if (!codes.empty()) {
        const int code = codes.front();
        if (code == kCardCode) {
            const Point card = sources_.chosenCard ? sources_.chosenCard() : kNoMark;
            if (card != kNoMark) marks_[0] = scaleToBoard(card);
        } else if (code >= 0 && code < kCardCode) {
            marks_[0] = anchor_[static_cast<std::size_t>(code)];
        }
    }
    // A new marker starts visible; the same marker again keeps the blinking where it was.
    if (marks_ != lastMarks_) blinkPhase_ = false;
    lastMarks_ = marks_;
    update();
}

Point HintDisplay::scaleToBoard(Point card) const {
    if (sources_.boardPictureRect == nullptr) return kNoMark;
    const platform::Rect& r = *sources_.boardPictureRect;
    const std::int64_t w = inclusiveSpan(r.left, r.right);
    const std::int64_t h = inclusiveSpan(r.top, r.bottom);
    // An empty rectangle has no scale: no marker rather than a division by zero.
    if (w <= 0 || h <= 0) return kNoMark;
    const double cw = static_cast<double>(std::min<std::int64_t>(w, kMaxBoardWidth));
    const double ch = static_cast<double>(std::min<std::int64_t>(h, kMaxBoardHeight));
    const double dx = static_cast<double>(card.x) - r.left;
    const double dy = static_cast<double>(card.y) - r.top;
    return {toCoordinate(dx * (cw / static_cast<double>(w)) + kBoardOrigin.x),
            toCoordinate(dy * (ch / static_cast<double>(h)) + kBoardOrigin.y)};
}

char HintDisplay::statusAt(int k) const {
    // A status shorter than twelve characters reads '.' past its end.
    return k < static_cast<int>(status_.size()) ? status_[static_cast<std::size_t>(k)] : '.';
}

bool HintDisplay::drawButtonPicture(Bitmap& panel) const {
    const auto draw = [&](int k) {
        if (static_cast<std::size_t>(k) < sources_.regionPictures.size()) {
            const Point at = anchor_[static_cast<std::size_t>(k)];
            sources_.regionPictures[static_cast<std::size_t>(k)].drawTransparent(panel, at.x, at.y);
        }
        return true;
    };
    for (int k = 0; k <= 7; ++k)
        if (statusAt(k) == 'X') return draw(k);
    // The button under the main board shows together with the board; it is drawn only while
    // the hint points at it.
    for (int k = 8; k <= 9; ++k)
        if (statusAt(k) == 'X' && marks_[0] == anchor_[static_cast<std::size_t>(k)]) return draw(k);
    return false;
}

void HintDisplay::drawBoard(Bitmap& panel) const {
    if (sources_.boardPicture == nullptr || sources_.boardPictureRect == nullptr) return;
    if (!sources_.boardPicture->getSize()) return;
    const platform::Rect& r = *sources_.boardPictureRect;
    const std::int64_t w = inclusiveSpan(r.left, r.right);
    const std::int64_t h = inclusiveSpan(r.top, r.bottom);
    if (w <= 0 || h <= 0) return;
    sources_.boardPicture->stretchTransparent(
        panel, kBoardOrigin.x, kBoardOrigin.y,
        static_cast<int>(std::min<std::int64_t>(w, kMaxBoardWidth)),
        static_cast<int>(std::min<std::int64_t>(h, kMaxBoardHeight)));
}

void HintDisplay::drawMarkers(Bitmap& panel) {
    const bool alwaysHint = sources_.alwaysHint && sources_.alwaysHint();
    for (Point& mark : marks_) {
        if (mark.x <= -1 || mark.y <= -1) continue;
        if (!(blinkPhase_ && alwaysHint))
            bmpMarker_.drawTransparent(panel, mark.x - kMarkerHalf, mark.y - kMarkerHalf);
        if (paintCount_ > 5 || !alwaysHint) mark = kNoMark;
    }
}

Bitmap HintDisplay::composePaint() {
    Bitmap panel(width(), height());
    if (panel.isNull()) return panel;
    panel.blit(bmpBack_, -kSkinOffset.x, -kSkinOffset.y);
    if (status_.empty()) return panel;
    if (!drawButtonPicture(panel)) drawBoard(panel);
    drawMarkers(panel);
    ++paintCount_;
    blinkPhase_ = !blinkPhase_;
    return panel;
}

void HintDisplay::paintEvent(QPaintEvent*) {
    CBufferDC dc(this);
    dc.painter().drawImage(0, 0, toQImage(composePaint()));
}

}  // namespace brisquel
