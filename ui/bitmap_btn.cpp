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

CBitmapBtn::~CBitmapBtn() {
    ReleaseGrab();
}

void CBitmapBtn::SetBitmaps(int normalId, int hoverId, int pressedId, int disabledId) {
    m_bmpNormal = toQImage(loadPicture(normalId));
    m_bmpHover = toQImage(loadPicture(hoverId));
    m_bmpPressed = toQImage(loadPicture(pressedId));
    m_bmpDisabled = toQImage(loadPicture(disabledId));
    m_bHover = false;
    ReleaseGrab();
    update();
}

QSize CBitmapBtn::sizeHint() const {
    return m_bmpNormal.isNull() ? QSize(92, 30) : m_bmpNormal.size();
}

const QImage& CBitmapBtn::ChooseFace() const {
    if (isDown()) return m_bmpPressed;
    if (m_bHover) return m_bmpHover;
    if (!isEnabled()) return m_bmpDisabled;
    return m_bmpNormal;
}

void CBitmapBtn::paintEvent(QPaintEvent*) {
    const QImage& face = ChooseFace();
    QPainter dc(this);
    if (!face.rect().contains(rect())) dc.fillRect(rect(), Qt::black);
    dc.drawImage(0, 0, face);
}

void CBitmapBtn::mouseMoveEvent(QMouseEvent* event) {
    QAbstractButton::mouseMoveEvent(event);
    const bool leftDown = event->buttons() & Qt::LeftButton;
    if (leftDown && !m_bHover) return;
    if (mouseGrabber() != this && QApplication::activeWindow() != nullptr &&
        parentWidget() != nullptr) {
        m_bHover = true;
        grabMouse();
        update();
        return;
    }
    // The grab delivers moves from anywhere: find out whether the pointer is still over us.
    // Outside every window of the program there is no widget under it, which counts as
    // another window too.
    if (QApplication::widgetAt(event->globalPosition().toPoint()) == this) return;
    if (m_bHover) {
        m_bHover = false;
        update();
    }
    if (!leftDown) ReleaseGrab();
}

void CBitmapBtn::focusOutEvent(QFocusEvent* event) {
    QAbstractButton::focusOutEvent(event);
    m_bHover = false;
    update();
}

void CBitmapBtn::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && m_bHover) {
        // The window lost the pointer to another application: give the grab back. The hover
        // flag stays, so the next move over the button takes the grab again.
        ReleaseGrab();
        update();
    } else if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        // A disabled widget receives no mouse moves, so it could never end a grab it holds.
        m_bHover = false;
        ReleaseGrab();
        update();
    }
    QAbstractButton::changeEvent(event);
}

void CBitmapBtn::hideEvent(QHideEvent* event) {
    ReleaseGrab();
    QAbstractButton::hideEvent(event);
}

void CBitmapBtn::ReleaseGrab() {
    if (mouseGrabber() == this) releaseMouse();
}

}  // namespace brisquel
