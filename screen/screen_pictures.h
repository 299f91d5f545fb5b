#pragma once

#include <array>

#include "imaging/trans_bmp.h"
#include "platform/geometry.h"
#include "screen/game_screen.h"

namespace brisquel::screen {

// The board area of the last board read and where it was cut (window coordinates, inclusive).
extern CTransBmp boardPicture;
extern platform::Rect boardPictureRect;
// Entry k shows the element of status position k as it looked the first time it was seen.
extern std::array<CTransBmp, kRegionCount> regionPictures;

}  // namespace brisquel::screen
