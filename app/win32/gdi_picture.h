#pragma once

#include <windows.h>

#include "platform/bitmap.h"
#include "platform/geometry.h"

namespace brisquel::win32 {

// Paints the rows of `picture` from `sourceTop` on, at (x, y) of the device context, at one
// pixel per pixel. Nothing is painted for a null picture.
void paintPicture(HDC dc, int x, int y, const platform::Bitmap& picture, int sourceTop = 0);

// An icon made from a picture whose white pixels are transparent; null for a null picture.
// The caller destroys it with DestroyIcon.
HICON makeIcon(const platform::Bitmap& picture);

}  // namespace brisquel::win32
