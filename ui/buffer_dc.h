#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>

class QWidget;

namespace brisquel {

// A paint context for one paint event that sends all drawing into an off-screen picture of the
// window's size and copies that picture to the window in one step when it is destroyed, so the
// window never shows a half-drawn state. A window without area gets a plain painter on itself:
// nothing is redirected and nothing is copied.
class CBufferDC {
  public:
    explicit CBufferDC(QWidget* window);
    ~CBufferDC();
    CBufferDC(const CBufferDC&) = delete;
    CBufferDC& operator=(const CBufferDC&) = delete;

    QPainter& painter() { return dc_; }
    bool isBuffered() const { return !memoryBitmap_.isNull(); }

  private:
    QWidget* window_;
    QRect clientRect_;
    QImage memoryBitmap_;
    QPainter dc_;
};

}  // namespace brisquel
