#include <cstdlib>

#include "resources/art/art.h"
#include "resources/art/draw.h"
#include "resources/art/palette.h"

namespace brisquel::art {

using platform::Bitmap;
using platform::ColorRef;
using platform::rgb;
namespace p = palette;

namespace {

constexpr ColorRef kRed = rgb(226, 32, 28);
constexpr ColorRef kRedLight = rgb(255, 112, 96);
constexpr ColorRef kRedDark = rgb(120, 0, 0);

// Outlines every drawn pixel that touches the white ground, so the shape keeps a crisp rim over
// any background.
void outline(Bitmap& pic, ColorRef rim) {
    const Bitmap shape = pic;
    for (int y = 0; y < pic.height(); ++y) {
        for (int x = 0; x < pic.width(); ++x) {
            if (shape.colorAt(x, y) == p::kWhite) continue;
            const bool edge =
                x == 0 || y == 0 || x == pic.width() - 1 || y == pic.height() - 1 ||
                shape.colorAt(x - 1, y) == p::kWhite || shape.colorAt(x + 1, y) == p::kWhite ||
                shape.colorAt(x, y - 1) == p::kWhite || shape.colorAt(x, y + 1) == p::kWhite;
            if (edge) pic.setColor(x, y, rim);
        }
    }
}

// A filled triangle pointing right: its left side spans rows top..bottom at column x0 and it
// narrows by one row on each side per column.
void fillTriangleRight(Bitmap& pic, int x0, int top, int bottom, ColorRef c) {
    for (int x = x0; top <= bottom; ++x, ++top, --bottom) drawColumn(pic, x, top, bottom, c);
}

Bitmap programIcon() {
    Bitmap icon(32, 32);
    icon.fill(p::kWhite);
    // A card lying face down behind one turned up, with a small red arrow on the upturned card.
    icon.fillRect({2, 1, 19, 25}, p::kNavy);
    drawEdge(icon, {4, 3, 17, 23}, p::kGold, p::kGoldDim);
    for (int y = 6; y <= 20; y += 4)
        for (int x = 7 + (y / 4) % 2 * 2; x <= 14; x += 4)
            icon.fillRect({x, y, x + 1, y + 1}, p::kGold);
    const platform::Rect front{11, 6, 29, 30};
    icon.fillRect(front, rgb(250, 246, 234));
    drawEdge(icon, {front.left + 1, front.top + 1, front.right - 1, front.bottom - 1},
             rgb(254, 252, 246), rgb(214, 206, 186));
    for (int row = 0; row < 8; ++row) drawRow(icon, 16 + row, 24 - row, 17 + row, kRed);
    icon.fillRect({18, 10, 22, 16}, kRed);
    outline(icon, kRedDark);
    drawEdge(icon, {2, 1, 19, 25}, p::kNavyDark, p::kNavyDark);
    drawEdge(icon, front, p::kNavyDark, p::kNavyDark);
    return icon;
}

Bitmap playIcon() {
    Bitmap icon(16, 16);
    icon.fill(p::kWhite);
    fillTriangleRight(icon, 4, 2, 13, kRed);
    drawColumn(icon, 5, 4, 11, kRedLight);
    outline(icon, kRedDark);
    return icon;
}

Bitmap folderIcon() {
    Bitmap icon(16, 16);
    icon.fill(p::kWhite);
    const ColorRef back = rgb(214, 160, 40);
    const ColorRef front = rgb(250, 206, 84);
    const ColorRef rim = rgb(120, 80, 10);
    // The folder's back with its tab, a sheet of paper sticking out, and the open front flap
    // leaning forward.
    icon.fillRect({1, 3, 5, 4}, back);
    icon.fillRect({1, 4, 12, 13}, back);
    icon.fillRect({3, 5, 11, 9}, rgb(250, 250, 244));
    for (int y = 8; y <= 13; ++y) drawRow(icon, 1 + (13 - y) / 2 + 1, 14 - (13 - y) / 2, y, front);
    outline(icon, rim);
    drawRow(icon, 4, 13, 8, rim);
    return icon;
}

}  // namespace

Bitmap drawHintMarker() {
    Bitmap marker(kMarkerSize, kMarkerSize);
    marker.fill(p::kWhite);
    // Shaft over the head; both centred on column 12, the column that lands on the marked point.
    marker.fillRect({9, 1, 15, 10}, kRed);
    for (int k = 0; k <= 10; ++k) drawRow(marker, 2 + k, 22 - k, 11 + k, kRed);
    drawColumn(marker, 10, 2, 10, kRedLight);
    for (int k = 1; k <= 8; ++k) marker.setColor(3 + k, 11 + k, kRedLight);
    outline(marker, kRedDark);
    return marker;
}

Bitmap drawIcon(int id) {
    switch (id) {
        case kProgramIcon:
            return programIcon();
        case kPlayIcon:
            return playIcon();
        case kFolderIcon:
            return folderIcon();
        default:
            return {};
    }
}

}  // namespace brisquel::art
