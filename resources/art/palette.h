/*
 * Compile-time colours that the skin, marker and icon code draw with, so a change here shows in
 * each picture that uses the name.
 */
#pragma once

#include "platform/bitmap.h"

// The colours the pictures share, so skin and faces stay one family.
namespace brisquel::art::palette {

using platform::rgb;

inline constexpr platform::ColorRef kNavy = rgb(36, 50, 78);
inline constexpr platform::ColorRef kNavyLight = rgb(78, 96, 134);
inline constexpr platform::ColorRef kNavyDark = rgb(14, 20, 34);
inline constexpr platform::ColorRef kWell = rgb(22, 30, 50);
inline constexpr platform::ColorRef kGold = rgb(232, 192, 92);
inline constexpr platform::ColorRef kGoldDim = rgb(150, 118, 52);
inline constexpr platform::ColorRef kFeltTop = rgb(30, 104, 64);
inline constexpr platform::ColorRef kFeltBottom = rgb(20, 76, 46);
inline constexpr platform::ColorRef kBand = rgb(192, 174, 130);
inline constexpr platform::ColorRef kBandField = rgb(206, 190, 150);
inline constexpr platform::ColorRef kPaper = rgb(224, 216, 194);
inline constexpr platform::ColorRef kPaperField = rgb(238, 232, 214);
inline constexpr platform::ColorRef kShade = rgb(120, 104, 72);
// Also the empty ground of the marker and icons: outline and stamp skip pixels of exactly this
// value, so a shape's visible parts need another colour.
inline constexpr platform::ColorRef kWhite = rgb(255, 255, 255);

}  // namespace brisquel::art::palette
