#include "ui/skin_dialog.h"

#include <QFont>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include "ui/pictures.h"

namespace brisquel {

namespace {

// The text font: Arial 10 pt at a fixed 96 dots per inch, 13 pixels high on every display.
std::unique_ptr<QFont> makeTextFont() {
    auto font = std::make_unique<QFont>(QStringLiteral("Arial"));
    font->setStyleHint(QFont::SansSerif, QFont::PreferQuality);
    font->setPixelSize(13);
    font->setWeight(QFont::Normal);
    font->setItalic(false);
    return font;
}

QRect toQRect(const platform::Rect& r) {
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

}  // namespace

CSkinDialog::CSkinDialog(int skinId, QWidget* parent)
    : QDialog(parent),
      m_btnAutoPlay(this),
      m_btnPlayHint(this),
      m_btnShowHint(this),
      m_btnCollapse(this),
      m_bmpSkin(toQImage(loadPicture(skinId))) {
    // The skin covers every pixel, so the background is never erased first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_btnAutoPlay.setText(QStringLiteral("AutoPlay"));
    m_btnPlayHint.setText(QStringLiteral("Play Hint"));
    m_btnShowHint.setText(QStringLiteral("Show Hint"));
    m_btnCollapse.setText(QStringLiteral("Collapse"));
}

CSkinDialog::~CSkinDialog() = default;

bool CSkinDialog::OnInitDialog() {
    m_bExpanded = true;
    m_rcClient = contentsRect();
    m_btnAutoPlay.SetBitmaps(150, 151, 152, 164);
    m_btnPlayHint.SetBitmaps(144, 145, 146, 162);
    m_btnShowHint.SetBitmaps(147, 148, 149, 163);
    m_btnCollapse.SetBitmaps(138, 139, 140, 160);
    return true;
}

bool CSkinDialog::SetSlotText(unsigned slot, const char* text, bool redraw) {
    if (slot >= kSlotCount) return false;
    m_strText[slot] = QString::fromUtf8(text != nullptr ? text : "");
    if (redraw) update(toQRect(m_rcText[slot]));
    return true;
}

void CSkinDialog::ShowAutoPlayState(bool running) {
    if (running) {
        m_btnAutoPlay.SetBitmaps(153, 154, 155, 159);
        m_btnShowHint.setEnabled(false);
        m_btnPlayHint.setEnabled(false);
    } else {
        m_btnAutoPlay.SetBitmaps(150, 151, 152, 164);
        m_btnShowHint.setEnabled(m_bExpanded);
        m_btnPlayHint.setEnabled(true);
    }
    update();
}

void CSkinDialog::ShowExpandState(bool expanded) {
    if (expanded)
        m_btnCollapse.SetBitmaps(138, 139, 140, 160);
    else
        m_btnCollapse.SetBitmaps(141, 142, 143, 161);
    update();
}

void CSkinDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    const int w = event->size().width();
    const int h = event->size().height();
    if (h <= 0) return;
    m_rcClient = QRect(QPoint(0, 0), event->size());
    m_rcText[0] = {9, h - 19, w - 75, h - 2};
    m_rcText[1] = {w - 59, h - 19, w, h - 4};
    m_rcText[2] = {w - 218, h - 138, w - 116, h - 125};
    m_rcText[3] = {w - 115, h - 138, w - 5, h - 125};
    m_rcText[4] = {w - 218, h - 125, w - 5, h - 110};
}

void CSkinDialog::paintEvent(QPaintEvent*) {
    // The client area starts below a menu bar when the window has one.
    m_rcClient = contentsRect();
    QPainter dc(this);
    // Skin rows start at the collapse offset while collapsed; whatever the skin does not cover
    // (a window larger than the skin) is painted black rather than left undefined.
    const int sourceTop = m_bExpanded ? 0 : m_nCollapseOffset;
    const QRect source(0, sourceTop, m_rcClient.width(), m_rcClient.height());
    const QRect covered = source.intersected(m_bmpSkin.rect()).translated(0, -sourceTop);
    if (covered.size() != m_rcClient.size()) dc.fillRect(m_rcClient, Qt::black);
    dc.drawImage(covered.topLeft() + m_rcClient.topLeft(), m_bmpSkin,
                 covered.translated(0, sourceTop));

    if (!m_pTextFont) m_pTextFont = makeTextFont();
    dc.setFont(*m_pTextFont);
    dc.setPen(Qt::black);
    for (int slot = 0; slot < kSlotCount; ++slot)
        dc.drawText(toQRect(m_rcText[slot]), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                    m_strText[slot]);
}

}  // namespace brisquel
