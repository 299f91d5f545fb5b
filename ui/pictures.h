#pragma once

#include <QImage>

#include "platform/bitmap.h"

namespace brisquel {

// The program's picture of a resource id, as the template pictures are found (a user's
// templates folder, else the built-in copy), else drawn afresh; a null bitmap for an unknown id.
platform::Bitmap loadPicture(int id);

// An opaque Qt copy of a picture; a null image for a null bitmap.
QImage toQImage(const platform::Bitmap& bitmap);

}  // namespace brisquel
