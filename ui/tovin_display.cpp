#include "ui/tovin_display.h"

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
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(std::trunc(v), lo, hi));
}

}  // namespace

TovinDisplay::TovinDisplay(QWidget* parent)
    : QWidget(parent),
      m_bmpBack(loadPicture(art::kSkin)),
      m_bmpMarker(loadPicture(art::kHintMarker)) {
    // Every paint covers the whole panel, so nothing is erased first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_ptMarks.fill(kNoMark);
    m_ptAnchor.fill({60, 80});
    m_ptAnchor[0] = {60, 60};
    m_ptAnchor[7] = {60, 60};
}

void TovinDisplay::SetSources(DisplaySources sources) {
    m_sources = std::move(sources);
    update();
}

void TovinDisplay::SetStatus(std::string status) {
    m_strStatus = std::move(status);
    update();
}

void TovinDisplay::SetHint(const std::vector<int>& codes) {
    m_nPaintCount = 0;
    m_ptMarks.fill(kNoMark);
    if (!codes.empty()) {
        const int code = codes.front();
        if (code == kCardCode) {
            const Point card = m_sources.chosenCard ? m_sources.chosenCard() : kNoMark;
            if (card != kNoMark) m_ptMarks[0] = ScaleToBoard(card);
        } else if (code >= 0 && code < kCardCode) {
            m_ptMarks[0] = m_ptAnchor[static_cast<std::size_t>(code)];
        }
    }
    // A new marker starts visible; the same marker again keeps the blinking where it was.
    if (m_ptMarks != m_ptLastMarks) m_bBlinkPhase = false;
    m_ptLastMarks = m_ptMarks;
    update();
}

Point TovinDisplay::ScaleToBoard(Point card) const {
    if (m_sources.boardPictureRect == nullptr) return kNoMark;
    const platform::Rect& r = *m_sources.boardPictureRect;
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

char TovinDisplay::StatusAt(int k) const {
    // A status shorter than twelve characters reads '.' past its end.
    return k < static_cast<int>(m_strStatus.size()) ? m_strStatus[static_cast<std::size_t>(k)]
                                                    : '.';
}

bool TovinDisplay::DrawButtonPicture(Bitmap& panel) const {
    const auto draw = [&](int k) {
        if (static_cast<std::size_t>(k) < m_sources.regionPictures.size()) {
            const Point at = m_ptAnchor[static_cast<std::size_t>(k)];
            m_sources.regionPictures[static_cast<std::size_t>(k)].DrawTransparent(panel, at.x,
                                                                                  at.y);
        }
        return true;
    };
    for (int k = 0; k <= 7; ++k)
        if (StatusAt(k) == 'X') return draw(k);
    // The button under the main board shows together with the board; it is drawn only while
    // the hint points at it.
    for (int k = 8; k <= 9; ++k)
        if (StatusAt(k) == 'X' && m_ptMarks[0] == m_ptAnchor[static_cast<std::size_t>(k)])
            return draw(k);
    return false;
}

void TovinDisplay::DrawBoard(Bitmap& panel) const {
    if (m_sources.boardPicture == nullptr || m_sources.boardPictureRect == nullptr) return;
    if (!m_sources.boardPicture->GetSize()) return;
    const platform::Rect& r = *m_sources.boardPictureRect;
    const std::int64_t w = inclusiveSpan(r.left, r.right);
    const std::int64_t h = inclusiveSpan(r.top, r.bottom);
    if (w <= 0 || h <= 0) return;
    m_sources.boardPicture->StretchTransparent(
        panel, kBoardOrigin.x, kBoardOrigin.y,
        static_cast<int>(std::min<std::int64_t>(w, kMaxBoardWidth)),
        static_cast<int>(std::min<std::int64_t>(h, kMaxBoardHeight)));
}

void TovinDisplay::DrawMarkers(Bitmap& panel) {
    const bool alwaysHint = m_sources.alwaysHint && m_sources.alwaysHint();
    for (Point& mark : m_ptMarks) {
        if (mark.x <= -1 || mark.y <= -1) continue;
        if (!(m_bBlinkPhase && alwaysHint))
            m_bmpMarker.DrawTransparent(panel, mark.x - kMarkerHalf, mark.y - kMarkerHalf);
        if (m_nPaintCount > 5 || !alwaysHint) mark = kNoMark;
    }
}

Bitmap TovinDisplay::ComposePaint() {
    Bitmap panel(width(), height());
    if (panel.isNull()) return panel;
    panel.blit(m_bmpBack, -kSkinOffset.x, -kSkinOffset.y);
    if (m_strStatus.empty()) return panel;
    if (!DrawButtonPicture(panel)) DrawBoard(panel);
    DrawMarkers(panel);
    ++m_nPaintCount;
    m_bBlinkPhase = !m_bBlinkPhase;
    return panel;
}

void TovinDisplay::paintEvent(QPaintEvent*) {
    CBufferDC dc(this);
    dc.painter().drawImage(0, 0, toQImage(ComposePaint()));
}

}  // namespace brisquel
