/*
 * Draws the skinned window and keeps its buttons, text slots and size in step with the expanded
 * state. onInitDialog sets the starting state, and setExpanded then moves the buttons, changes the
 * height and switches the part of the skin shown. resizeEvent recomputes the slot rectangles that
 * paintEvent and setSlotText use.
 */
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
    // 10 * 96 / 72 is 13.3, hence 13; a size in pixels does not follow the display's own
    // resolution.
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

// Defined here because the header only declares QFont, and unique_ptr needs the complete type to
// delete it.
CSkinDialog::~CSkinDialog() = default;

void setFaces(CBitmapBtn& button, const layout::ButtonFaces& faces) {
    button.setBitmaps(faces.normal, faces.hover, faces.pressed, faces.disabled);
}

// expanded_ is false until this runs, so an earlier setExpanded(true) would shift the buttons and
// grow the window.
bool CSkinDialog::onInitDialog() {
    expanded_ = true;
    clientRect_ = contentsRect();
    setFaces(btnAutoPlay_, layout::kAutoPlayFaces);
    setFaces(btnPlayHint_, layout::kPlayHintFaces);
    setFaces(btnShowHint_, layout::kShowHintFaces);
    setFaces(btnCollapse_, layout::kCollapseFaces);
    return true;
}

bool CSkinDialog::setSlotText(unsigned slot, const char* text, bool redraw) {
    // A negative number converted to unsigned is large, so it is refused here as well.
    if (slot >= kSlotCount) return false;
    slotTexts_[slot] = QString::fromUtf8(text != nullptr ? text : "");
    if (redraw) update(toQRect(textRect_[slot]));
    return true;
}

void CSkinDialog::showAutoPlayState(bool running) {
    if (running) {
        setFaces(btnAutoPlay_, layout::kStopFaces);
        btnShowHint_.setEnabled(false);
        btnPlayHint_.setEnabled(false);
    } else {
        setFaces(btnAutoPlay_, layout::kAutoPlayFaces);
        // Reads expanded_, so the state must be current before auto-play is shown as stopped.
        btnShowHint_.setEnabled(expanded_);
        btnPlayHint_.setEnabled(true);
    }
    update();
}

void CSkinDialog::showExpandState(bool expanded) {
    setFaces(btnCollapse_, expanded ? layout::kCollapseFaces : layout::kExpandFaces);
    update();
}

void CSkinDialog::setExpanded(bool expanded) {
    // The moves below are relative, so repeating the same state would shift everything twice.
    if (expanded == expanded_) return;
    // With an offset of 100, collapsing moves the buttons up 100 pixels and takes 100 off the
    // height; expanding adds both back.
    const int shift = expanded ? layout::kCollapseOffset : -layout::kCollapseOffset;
    for (CBitmapBtn* button : {&btnAutoPlay_, &btnShowHint_, &btnPlayHint_, &btnCollapse_})
        button->move(button->pos() + QPoint(0, shift));
    setFixedSize(width(), height() + shift);
    btnCollapse_.setText(expanded ? QStringLiteral("Collapse") : QStringLiteral("Expand"));
    // Updates expanded_ before the virtual showExpandState, so an override calling isExpanded sees
    // the new state.
    setSkinCollapsed(!expanded);
    showExpandState(expanded);
}

void CSkinDialog::setSkinCollapsed(bool collapsed) {
    collapseOffset_ = layout::kCollapseOffset;
    expanded_ = !collapsed;
    update();
}

void CSkinDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    const int w = event->size().width();
    const int h = event->size().height();
    // Without a height the previous client rectangle and slots stay.
    if (h <= 0) return;
    clientRect_ = QRect(QPoint(0, 0), event->size());
    textRect_ = layout::textSlots(w, h);
}

void CSkinDialog::paintEvent(QPaintEvent*) {
    // The client area starts below a menu bar when the window has one.
    clientRect_ = contentsRect();
    QPainter dc(this);
    // Skin rows start at the collapse offset while collapsed; whatever the skin does not cover
    // (a window larger than the skin) is painted black rather than left undefined.
    const int sourceTop = expanded_ ? 0 : collapseOffset_;
    const QRect source(0, sourceTop, clientRect_.width(), clientRect_.height());
    // The part of the client area the skin reaches, counted from the client's top left. For a 400
    // x 600 skin, an offset of 200 and a 450 x 300 client, the source is 450 x 300 at row 200 and
    // covered is 400 x 300 at 0, 0. The sizes differ, so black is filled in first. A null skin
    // covers nothing and leaves the client area black.
    const QRect covered = source.intersected(bmpSkin_.rect()).translated(0, -sourceTop);
    if (covered.size() != clientRect_.size()) dc.fillRect(clientRect_, Qt::black);
    // Moves covered back down by sourceTop to get the matching rows of the skin.
    dc.drawImage(covered.topLeft() + clientRect_.topLeft(), bmpSkin_,
                 covered.translated(0, sourceTop));

    // Made at the first paint and kept for later ones.
    if (!textFont_) textFont_ = makeTextFont();
    dc.setFont(*textFont_);
    dc.setPen(Qt::black);
    for (int slot = 0; slot < kSlotCount; ++slot)
        dc.drawText(toQRect(textRect_[slot]), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                    slotTexts_[slot]);
}

}  // namespace brisquel
