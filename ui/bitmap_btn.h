#pragma once

#include <QAbstractButton>
#include <QImage>

namespace brisquel {

// A push button drawn entirely from four pictures: normal, hover, pressed and disabled. It
// shows the hover face while the pointer is over it; a press that starts on it keeps that face
// until the pointer is seen over another window. It shows a hand pointer and never erases its
// background.
//
// The hover is followed through pointer moves and leave events, not a pointer grab: on X11 a
// grab takes every pointer event of the desktop, so the clicks that auto-play sends to the game
// while the pointer rests on a button would land here instead.
class CBitmapBtn : public QAbstractButton {
    Q_OBJECT

  public:
    explicit CBitmapBtn(QWidget* parent = nullptr);

    // Replaces the four faces with the pictures of these resource ids and clears the hover look.
    void setBitmaps(int normalId, int hoverId, int pressedId, int disabledId);

    bool isHover() const { return hover_; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    const QImage& chooseFace() const;
    void clearHover();

    bool hover_ = false;
    bool leftHeld_ = false;  // a left press that began on the button still lasts
    QImage bmpNormal_;
    QImage bmpHover_;
    QImage bmpPressed_;
    QImage bmpDisabled_;
};

}  // namespace brisquel
