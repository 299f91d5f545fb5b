#pragma once

#include <QPixmap>

namespace brisquel {

// One of the program's icons by id (128, 133, 134), found as every picture is (a user's
// templates folder first, else the built-in copy), white made transparent; a null pixmap for an
// unknown id.
QPixmap iconPixmap(int id);

}  // namespace brisquel
