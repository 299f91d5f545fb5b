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

// Copies every pixel of `shape` that is not white onto the target.
void stamp(Bitmap& target, const Bitmap& shape) {
    for (int y = 0; y < shape.height(); ++y)
        for (int x = 0; x < shape.width(); ++x)
            if (const ColorRef c = shape.colorAt(x, y); c != p::kWhite) target.setColor(x, y, c);
}

// A red arrow pointing down, centred on column cx: a shaft of the given half width from row
// `top` and a head from row `headTop` whose half width shrinks by one per row down to its tip.
void fillDownArrow(Bitmap& pic, int cx, int top, int shaftHalf, int headTop, int headHalf) {
    pic.fillRect({cx - shaftHalf, top, cx + shaftHalf, headTop - 1}, kRed);
    for (int k = 0; k <= headHalf; ++k)
        drawRow(pic, cx - headHalf + k, cx + headHalf - k, headTop + k, kRed);
    drawColumn(pic, cx - shaftHalf + 1, top + 1, headTop - 1, kRedLight);
    for (int k = 1; k < headHalf - 1; ++k)
        pic.setColor(cx - headHalf + k + 1, headTop + k, kRedLight);
}

Bitmap programIcon() {
    Bitmap icon(32, 32);
    icon.fill(p::kWhite);
    // A card lying face down behind one turned up, with the red hint arrow on the upturned card.
    const platform::Rect back{1, 1, 18, 25};
    icon.fillRect(back, p::kNavy);
    drawEdge(icon, back, p::kNavyDark, p::kNavyDark);
    drawEdge(icon, {back.left + 2, back.top + 2, back.right - 2, back.bottom - 2}, p::kGold,
             p::kGoldDim);
    for (int y = 5; y <= 21; y += 4)
        for (int x = 5 + (y / 4) % 2 * 2; x <= 14; x += 4)
            icon.fillRect({x, y, x + 1, y + 1}, p::kGold);
    const platform::Rect front{12, 6, 30, 30};
    icon.fillRect(front, rgb(250, 246, 234));
    drawEdge(icon, front, p::kNavyDark, p::kNavyDark);
    drawEdge(icon, {front.left + 1, front.top + 1, front.right - 1, front.bottom - 1},
             rgb(254, 252, 246), rgb(214, 206, 186));
    Bitmap arrow(32, 32);
    arrow.fill(p::kWhite);
    fillDownArrow(arrow, 21, 10, 2, 17, 6);
    outline(arrow, kRedDark);
    stamp(icon, arrow);
    return icon;
}

Bitmap playIcon() {
    Bitmap icon(16, 16);
    icon.fill(p::kWhite);
    // Eleven columns from a 14-row left side down to a 2-row tip.
    for (int k = 0; k <= 10; ++k) {
        const int half = (7 * (11 - k) + 5) / 11;
        drawColumn(icon, 3 + k, 8 - half, 7 + half, k == 1 ? kRedLight : kRed);
    }
    outline(icon, kRedDark);
    return icon;
}

Bitmap folderIcon() {
    Bitmap icon(16, 16);
    icon.fill(p::kWhite);
    const ColorRef rim = rgb(120, 80, 10);
    // The folder's back with its tab, a sheet of paper in it and the open front flap leaning
    // forward over the sheet.
    icon.fillRect({1, 2, 6, 3}, rgb(214, 160, 40));
    icon.fillRect({1, 3, 13, 13}, rgb(214, 160, 40));
    icon.fillRect({3, 5, 12, 9}, rgb(250, 250, 244));
    outline(icon, rim);
    Bitmap flap(16, 16);
    flap.fill(p::kWhite);
    for (int y = 7; y <= 13; ++y)
        drawRow(flap, 4 - (y - 7) / 2, 15 - (y - 7) / 2, y, rgb(250, 206, 84));
    outline(flap, rim);
    stamp(icon, flap);
    return icon;
}

}  // namespace

Bitmap drawHintMarker() {
    Bitmap marker(kMarkerSize, kMarkerSize);
    marker.fill(p::kWhite);
    // Centred on column 12, the column that lands on the marked point.
    fillDownArrow(marker, 12, 1, 3, 11, 10);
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
