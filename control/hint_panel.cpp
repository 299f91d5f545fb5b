#include "control/hint_panel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/engine.h"
#include "engine/screens.h"
#include "resources/art/art.h"
#include "screen/matching.h"

namespace brisquel {

using platform::Bitmap;
using platform::Point;

namespace {

// The panel's own place in the main window: its background is the skin from there.
constexpr Point kSkinOffset{8, 11};
// The marker picture is drawn this far left of and above the marked point.
constexpr int kMarkerHalf = 12;
// Status positions whose button is a screen of its own: its picture takes the board's place.
constexpr int kScreenButtonsFirst = kTitleButtonAt;
constexpr int kScreenButtonsLast = kPlayAgainButtonAt;
// Status positions whose button shows together with the board: drawn only while the hint
// points at it.
constexpr int kBoardButtonsFirst = kMainBoardLowerButtonAt;
constexpr int kBoardButtonsLast = kMainBoardLowerButtonAt + 1;

std::int64_t inclusiveSpan(std::int32_t first, std::int32_t last) {
    return static_cast<std::int64_t>(last) - first + 1;
}

std::int32_t toCoordinate(double v) {
    constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(std::trunc(v), kLowest, kHighest));
}

}  // namespace

HintPanel::HintPanel()
    : bmpBack_(screen::loadTemplate(art::kSkin)),
      bmpMarker_(screen::loadTemplate(art::kHintMarker)) {
    marks_.fill(kNoMark);
    anchor_.fill({60, 80});
    anchor_[kTitleButtonAt] = {60, 60};
    anchor_[kPlayAgainButtonAt] = {60, 60};
}

void HintPanel::setSources(DisplaySources sources) {
    sources_ = std::move(sources);
}

void HintPanel::setStatus(std::string status) {
    status_ = std::move(status);
}

void HintPanel::setHint(const std::vector<int>& codes) {
    paintCount_ = 0;
    marks_.fill(kNoMark);
    if (!codes.empty()) {
        const int code = codes.front();
        if (code == kTurnChosenCard) {
            const Point card = sources_.chosenCard ? sources_.chosenCard() : kNoMark;
            if (card != kNoMark) marks_[0] = scaleToBoard(card);
        } else if (code >= 0 && code < kTurnChosenCard) {
            marks_[0] = anchor_[static_cast<std::size_t>(code)];
        }
    }
    // A new marker starts visible; the same marker again keeps the blinking where it was.
    if (marks_ != lastMarks_) blinkPhase_ = false;
    lastMarks_ = marks_;
}

Point HintPanel::scaleToBoard(Point card) const {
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

char HintPanel::statusAt(int k) const {
    // A status shorter than twelve characters reads '.' past its end.
    return k < static_cast<int>(status_.size()) ? status_[static_cast<std::size_t>(k)] : '.';
}

bool HintPanel::drawButtonPicture(Bitmap& panel) const {
    const auto draw = [&](int k) {
        if (static_cast<std::size_t>(k) < sources_.regionPictures.size()) {
            const Point at = anchor_[static_cast<std::size_t>(k)];
            sources_.regionPictures[static_cast<std::size_t>(k)].drawTransparent(panel, at.x, at.y);
        }
        return true;
    };
    for (int k = kScreenButtonsFirst; k <= kScreenButtonsLast; ++k)
        if (statusAt(k) == 'X') return draw(k);
    for (int k = kBoardButtonsFirst; k <= kBoardButtonsLast; ++k)
        if (statusAt(k) == 'X' && marks_[0] == anchor_[static_cast<std::size_t>(k)]) return draw(k);
    return false;
}

void HintPanel::drawBoard(Bitmap& panel) const {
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

void HintPanel::drawMarkers(Bitmap& panel) {
    const bool alwaysHint = sources_.alwaysHint && sources_.alwaysHint();
    for (Point& mark : marks_) {
        if (mark.x <= -1 || mark.y <= -1) continue;
        if (!(blinkPhase_ && alwaysHint))
            bmpMarker_.drawTransparent(panel, mark.x - kMarkerHalf, mark.y - kMarkerHalf);
        if (paintCount_ > 5 || !alwaysHint) mark = kNoMark;
    }
}

Bitmap HintPanel::compose(int width, int height) {
    Bitmap panel(width, height);
    if (panel.isNull()) return panel;
    panel.blit(bmpBack_, -kSkinOffset.x, -kSkinOffset.y);
    if (status_.empty()) return panel;
    if (!drawButtonPicture(panel)) drawBoard(panel);
    drawMarkers(panel);
    ++paintCount_;
    blinkPhase_ = !blinkPhase_;
    return panel;
}

}  // namespace brisquel
