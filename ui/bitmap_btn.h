#pragma once

#include <QAbstractButton>
#include <QImage>

namespace brisquel {

// A push button drawn entirely from four pictures: normal, hover, pressed and disabled. While
// the pointer is over it, the button holds the mouse grab so it learns when the pointer leaves,
// even onto another window. It shows a hand pointer and never erases its background.
class CBitmapBtn : public QAbstractButton {
    Q_OBJECT

  public:
    explicit CBitmapBtn(QWidget* parent = nullptr);
    ~CBitmapBtn() override;

    // Replaces the four faces with the pictures of these resource ids, clears the hover look
    // and gives up the mouse grab.
    void SetBitmaps(int normalId, int hoverId, int pressedId, int disabledId);

    bool isHover() const { return m_bHover; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    const QImage& ChooseFace() const;
    void ReleaseGrab();

    bool m_bHover = false;
    QImage m_bmpNormal;
    QImage m_bmpHover;
    QImage m_bmpPressed;
    QImage m_bmpDisabled;
};

}  // namespace brisquel
