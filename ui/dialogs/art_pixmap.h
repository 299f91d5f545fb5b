#pragma once

#include <QPixmap>

namespace brisquel {

// One of the program's drawn icons (art ids 128, 133, 134), white made transparent; a null
// pixmap for an id without an icon.
QPixmap artIcon(int id);

}  // namespace brisquel
