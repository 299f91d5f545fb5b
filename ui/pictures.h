#pragma once

#include <QImage>

#include "platform/bitmap.h"

namespace brisquel {

// The program's picture of a resource id, found as the template pictures are: a user's
// templates folder first, else the built-in copy; a null bitmap for an unknown id.
platform::Bitmap loadPicture(int id);

// An opaque Qt copy of a picture; a null image for a null bitmap.
QImage toQImage(const platform::Bitmap& bitmap);

}  // namespace brisquel
