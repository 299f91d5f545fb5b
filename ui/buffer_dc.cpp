/*
 * The copy to the widget happens in the destructor, so the object must be created and destroyed
 * within the widget's paint event.
 */
#include "ui/buffer_dc.h"

#include <QWidget>

namespace brisquel {

CBufferDC::CBufferDC(QWidget* window) : window_(window), clientRect_(window->rect()) {
    if (clientRect_.isEmpty()) {
        dc_.begin(window_);
        return;
    }
    const qreal ratio = window_->devicePixelRatioF();
    // The picture is sized in device pixels: at a ratio of 1.5, a 200 x 100 window gets 300 x 150.
    memoryBitmap_ = QImage(clientRect_.size() * ratio, QImage::Format_RGB32);
    memoryBitmap_.setDevicePixelRatio(ratio);
    dc_.begin(&memoryBitmap_);
}

CBufferDC::~CBufferDC() {
    // The painter has to let go of the picture before the picture is drawn.
    dc_.end();
    if (memoryBitmap_.isNull()) return;
    QPainter window(window_);
    window.setCompositionMode(QPainter::CompositionMode_Source);
    window.drawImage(clientRect_.topLeft(), memoryBitmap_);
}

}  // namespace brisquel
