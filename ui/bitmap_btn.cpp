#include "ui/bitmap_btn.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include "ui/pictures.h"

namespace brisquel {

CBitmapBtn::CBitmapBtn(QWidget* parent) : QAbstractButton(parent) {
    // The faces cover every pixel, so nothing is erased first; the button is left out of the
    // tab order but still takes the focus when clicked.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
}

void CBitmapBtn::setBitmaps(int normalId, int hoverId, int pressedId, int disabledId) {
    bmpNormal_ = toQImage(loadPicture(normalId));
    bmpHover_ = toQImage(loadPicture(hoverId));
    bmpPressed_ = toQImage(loadPicture(pressedId));
    bmpDisabled_ = toQImage(loadPicture(disabledId));
    clearHover();
    update();
}

QSize CBitmapBtn::sizeHint() const {
    return bmpNormal_.isNull() ? QSize(92, 30) : bmpNormal_.size();
}

const QImage& CBitmapBtn::chooseFace() const {
    if (isDown()) return bmpPressed_;
    if (hover_) return bmpHover_;
    if (!isEnabled()) return bmpDisabled_;
    return bmpNormal_;
}

void CBitmapBtn::paintEvent(QPaintEvent*) {
    const QImage& face = chooseFace();
    QPainter dc(this);
    if (!face.rect().contains(rect())) dc.fillRect(rect(), Qt::black);
    dc.drawImage(0, 0, face);
}

void CBitmapBtn::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) leftHeld_ = true;
    QAbstractButton::mousePressEvent(event);
}

void CBitmapBtn::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) leftHeld_ = false;
    QAbstractButton::mouseReleaseEvent(event);
}

void CBitmapBtn::mouseMoveEvent(QMouseEvent* event) {
    QAbstractButton::mouseMoveEvent(event);
    const bool leftDown = event->buttons() & Qt::LeftButton;
    if (leftDown && !hover_) return;
    // Moves arrive while the pointer is over the button, and from anywhere while a press that
    // began on it lasts. Outside every window of the program there is no widget under the
    // pointer, which counts as another window.
    if (QApplication::widgetAt(event->globalPosition().toPoint()) != this) {
        clearHover();
        return;
    }
    if (!hover_ && QApplication::activeWindow() != nullptr && parentWidget() != nullptr) {
        hover_ = true;
        update();
    }
}

void CBitmapBtn::leaveEvent(QEvent* event) {
    QAbstractButton::leaveEvent(event);
    // While a press lasts the button keeps its look until a move shows another window.
    if (!leftHeld_) clearHover();
}

void CBitmapBtn::focusOutEvent(QFocusEvent* event) {
    QAbstractButton::focusOutEvent(event);
    clearHover();
}

void CBitmapBtn::changeEvent(QEvent* event) {
    // A disabled button receives no pointer events, so nothing else would end its hover look.
    if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        leftHeld_ = false;
        clearHover();
    }
    QAbstractButton::changeEvent(event);
}

void CBitmapBtn::clearHover() {
    if (!hover_) return;
    hover_ = false;
    update();
}

}  // namespace brisquel
