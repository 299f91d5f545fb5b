#include "resources/art/art.h"
#include "resources/art/draw.h"
#include "resources/art/palette.h"
#include "resources/art/pixel_font.h"

namespace brisquel::art {

using platform::Bitmap;
using platform::Rect;
namespace p = palette;

namespace {

constexpr int kRight = kSkinWidth - 1;
constexpr int kBottom = kSkinHeight - 1;

// A heading in gold with a thin rule running on to the right edge of the frame.
void drawHeading(Bitmap& skin, int y, const char* text) {
    const TextStyle style{.bold = true, .italic = false};
    drawText(skin, 10, y, text, p::kGold, style);
    const int ruleLeft = 10 + textWidth(text, style) + 5;
    drawRow(skin, ruleLeft, kRight - 10, y + 3, p::kGoldDim);
    drawRow(skin, ruleLeft, kRight - 10, y + 4, p::kNavyDark);
}

// The framed felt the display panel shows its pictures on; the panel sits at (8, 11).
void drawDisplayFrame(Bitmap& skin) {
    drawHeading(skin, 2, "DISPLAY");
    const Rect outer{5, 11, kRight - 5, 178};
    drawEdge(skin, outer, p::kNavyDark, p::kNavyLight);
    drawEdge(skin, {outer.left + 1, outer.top + 1, outer.right - 1, outer.bottom - 1}, p::kGoldDim,
             p::kGold);
    const Rect felt{outer.left + 2, outer.top + 2, outer.right - 2, outer.bottom - 2};
    fillRowsFading(skin, felt, p::kFeltTop, p::kFeltBottom);
    drawEdge(skin, felt, mix(p::kFeltBottom, p::kNavyDark, 1, 2),
             mix(p::kFeltTop, p::kNavyDark, 1, 3));
}

// The statistics: a labelled strip and a recessed band that slots 2 to 4 write on.
void drawStats(Bitmap& skin) {
    drawHeading(skin, 180, "STATS");
    const Rect band{4, 188, kRight - 4, 223};
    skin.fillRect(band, p::kBand);
    drawEdge(skin, band, p::kShade, p::kPaperField);
    drawEdge(skin, {band.left + 1, band.top + 1, band.right - 1, band.bottom - 1},
             mix(p::kBand, p::kShade, 1, 2), p::kBandField);
}

// A well around a button of 92 x 30 whose top-left corner is (x, y).
void drawWell(Bitmap& skin, int x, int y) {
    const Rect r{x - 2, y - 2, x + kFaceWidth + 1, y + kFaceHeight + 1};
    skin.fillRect(r, p::kWell);
    drawEdge(skin, r, p::kNavyDark, p::kNavyLight);
}

// The status bar under slots 0 and 1.
void drawFooter(Bitmap& skin) {
    drawRow(skin, 0, kRight, 301, p::kGoldDim);
    drawRow(skin, 0, kRight, 302, p::kNavyDark);
    skin.fillRect({0, 303, kRight, kBottom}, p::kPaper);
    for (const Rect& field : {Rect{5, 306, 154, 325}, Rect{164, 306, kRight - 1, 325}}) {
        skin.fillRect(field, p::kPaperField);
        drawEdge(skin, field, p::kShade, p::kWhite);
    }
}

}  // namespace

Bitmap drawSkin() {
    Bitmap skin(kSkinWidth, kSkinHeight);
    skin.fill(p::kNavy);
    drawEdge(skin, {0, 0, kRight, kBottom}, p::kNavyLight, p::kNavyDark);
    drawDisplayFrame(skin);
    drawStats(skin);
    for (int y : {234, 268})
        for (int x : {15, 120}) drawWell(skin, x, y);
    drawFooter(skin);
    return skin;
}

}  // namespace brisquel::art
