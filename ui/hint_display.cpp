#include "ui/hint_display.h"

#include <QPaintEvent>

#include "ui/buffer_dc.h"
#include "ui/pictures.h"

namespace brisquel {

HintDisplay::HintDisplay(HintPanel& panel, QWidget* parent) : QWidget(parent), panel_(panel) {
    // Every paint covers the whole panel, so nothing is erased first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void HintDisplay::paintEvent(QPaintEvent*) {
    CBufferDC dc(this);
    dc.painter().drawImage(0, 0, toQImage(panel_.compose(width(), height())));
}

}  // namespace brisquel
