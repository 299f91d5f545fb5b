#pragma once

#include <utility>
#include <vector>

#include "platform/bitmap.h"

// The program's own pictures, drawn by code so they are the same on every machine: the skin of
// the main window, the picture-button faces, the hint marker and the icons. Ids are the resource
// numbers the rest of the program loads them by.
namespace brisquel::art {

inline constexpr int kProgramIcon = 128;
inline constexpr int kPlayIcon = 133;
inline constexpr int kFolderIcon = 134;
inline constexpr int kSkin = 156;
inline constexpr int kHintMarker = 158;

inline constexpr int kSkinWidth = 227;
inline constexpr int kSkinHeight = 328;
inline constexpr int kFaceWidth = 92;
inline constexpr int kFaceHeight = 30;
inline constexpr int kMarkerSize = 23;

// The look of a picture-button face.
enum class FaceState { Normal, Hover, Pressed, Disabled };

// Every picture with its id, in increasing id order.
std::vector<std::pair<int, platform::Bitmap>> drawArtPictures();

// The 227 x 328 skin: DISPLAY panel, STATS strip, the band under the statistics, four sunken
// button wells and the footer under the status line.
platform::Bitmap drawSkin();

// A 92 x 30 button face with the given label; a null bitmap for an id that is not a face.
platform::Bitmap drawButtonFace(int id);
platform::Bitmap drawButtonFace(const char* label, FaceState state);

// The 23 x 23 red arrow pointing down on white; white is the transparent colour.
platform::Bitmap drawHintMarker();

// Icons on white (transparent): 128 the program (32 x 32), 133 a red triangle pointing right
// and 134 an open folder (16 x 16 each). A null bitmap for other ids.
platform::Bitmap drawIcon(int id);

}  // namespace brisquel::art
