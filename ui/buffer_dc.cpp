#include "ui/buffer_dc.h"

#include <QWidget>

namespace brisquel {

CBufferDC::CBufferDC(QWidget* window) : m_pWindow(window), m_rcClient(window->rect()) {
    if (m_rcClient.isEmpty()) {
        m_dc.begin(m_pWindow);
        return;
    }
    const qreal ratio = m_pWindow->devicePixelRatioF();
    m_memBitmap = QImage(m_rcClient.size() * ratio, QImage::Format_RGB32);
    m_memBitmap.setDevicePixelRatio(ratio);
    m_dc.begin(&m_memBitmap);
}

CBufferDC::~CBufferDC() {
    m_dc.end();
    if (m_memBitmap.isNull()) return;
    QPainter window(m_pWindow);
    window.setCompositionMode(QPainter::CompositionMode_Source);
    window.drawImage(m_rcClient.topLeft(), m_memBitmap);
}

}  // namespace brisquel
