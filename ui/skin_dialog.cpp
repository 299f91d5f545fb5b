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
      btnAutoPlay_(this),
      btnPlayHint_(this),
      btnShowHint_(this),
      btnCollapse_(this),
      bmpSkin_(toQImage(loadPicture(skinId))) {
    // The skin covers every pixel, so the background is never erased first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    btnAutoPlay_.setText(QStringLiteral("AutoPlay"));
    btnPlayHint_.setText(QStringLiteral("Play Hint"));
    btnShowHint_.setText(QStringLiteral("Show Hint"));
    btnCollapse_.setText(QStringLiteral("Collapse"));
}

CSkinDialog::~CSkinDialog() = default;

bool CSkinDialog::onInitDialog() {
    expanded_ = true;
    clientRect_ = contentsRect();
    btnAutoPlay_.setBitmaps(150, 151, 152, 164);
    btnPlayHint_.setBitmaps(144, 145, 146, 162);
    btnShowHint_.setBitmaps(147, 148, 149, 163);
    btnCollapse_.setBitmaps(138, 139, 140, 160);
    return true;
}

bool CSkinDialog::setSlotText(unsigned slot, const char* text, bool redraw) {
    if (slot >= kSlotCount) return false;
    slotTexts_[slot] = QString::fromUtf8(text != nullptr ? text : "");
    if (redraw) update(toQRect(textRect_[slot]));
    return true;
}

void CSkinDialog::showAutoPlayState(bool running) {
    if (running) {
        btnAutoPlay_.setBitmaps(153, 154, 155, 159);
        btnShowHint_.setEnabled(false);
        btnPlayHint_.setEnabled(false);
    } else {
        btnAutoPlay_.setBitmaps(150, 151, 152, 164);
        btnShowHint_.setEnabled(expanded_);
        btnPlayHint_.setEnabled(true);
    }
    update();
}

void CSkinDialog::showExpandState(bool expanded) {
    if (expanded)
        btnCollapse_.setBitmaps(138, 139, 140, 160);
    else
        btnCollapse_.setBitmaps(141, 142, 143, 161);
    update();
}

void CSkinDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    const int w = event->size().width();
    const int h = event->size().height();
    if (h <= 0) return;
    clientRect_ = QRect(QPoint(0, 0), event->size());
    textRect_[0] = {9, h - 19, w - 75, h - 2};
    textRect_[1] = {w - 59, h - 19, w, h - 4};
    textRect_[2] = {w - 218, h - 138, w - 116, h - 125};
    textRect_[3] = {w - 115, h - 138, w - 5, h - 125};
    textRect_[4] = {w - 218, h - 125, w - 5, h - 110};
}

void CSkinDialog::paintEvent(QPaintEvent*) {
    // The client area starts below a menu bar when the window has one.
    clientRect_ = contentsRect();
    QPainter dc(this);
    // Skin rows start at the collapse offset while collapsed; whatever the skin does not cover
    // (a window larger than the skin) is painted black rather than left undefined.
    const int sourceTop = expanded_ ? 0 : collapseOffset_;
    const QRect source(0, sourceTop, clientRect_.width(), clientRect_.height());
    const QRect covered = source.intersected(bmpSkin_.rect()).translated(0, -sourceTop);
    if (covered.size() != clientRect_.size()) dc.fillRect(clientRect_, Qt::black);
    dc.drawImage(covered.topLeft() + clientRect_.topLeft(), bmpSkin_,
                 covered.translated(0, sourceTop));

    if (!textFont_) textFont_ = makeTextFont();
    dc.setFont(*textFont_);
    dc.setPen(Qt::black);
    for (int slot = 0; slot < kSlotCount; ++slot)
        dc.drawText(toQRect(textRect_[slot]), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                    slotTexts_[slot]);
}

}  // namespace brisquel
