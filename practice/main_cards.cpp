/*
 * Paints one main-board cell in layers, with later strokes covering earlier ones: the hollow slot,
 * then a card back or face, then the marks of the current turn. A face is a rounded card body plus
 * a motif, drawn large at kCardMotif and, except on the special face, again small at
 * kCardMotifSmall. The motif helpers take a centre and a radius, so the same code serves both
 * sizes. Coordinates are relative to the cell and no state is kept between calls.
 */
#include "practice/main_cards.h"

namespace brisquel::practice {

namespace {

constexpr ColorRef kCardOutline = rgb(112, 92, 72);
constexpr ColorRef kCardCream = rgb(252, 248, 238);
constexpr ColorRef kSlotEdge = rgb(188, 166, 128);
constexpr ColorRef kSlotHollow = rgb(222, 205, 168);
// The hexadecimal form has red in the low byte: 162 is A2, 52 is 34 and 15 is 0F, which reads
// 0F34A2 from blue down to red.
constexpr ColorRef kHighlight = rgb(162, 52, 15);  // 0x0F34A2, the turn's first card
constexpr ColorRef kMarkRed = rgb(222, 24, 34);
constexpr ColorRef kMarkWhite = rgb(255, 255, 255);

// The two colours of an ordinary motif: `edge` is painted first and shows as a rim around `fill`.
struct Palette {
    ColorRef fill;
    ColorRef edge;
};
// Indexed by face / 10, so the three entries serve faces 0 to 29. A further group of ten faces
// needs another entry here.
constexpr Palette kPalettes[] = {
    {rgb(214, 40, 52), rgb(128, 16, 26)},
    {rgb(40, 92, 214), rgb(16, 36, 120)},
    {rgb(30, 158, 70), rgb(10, 88, 36)},
};

// The outline is a full rounded rectangle that the body, one pixel smaller on every side, covers
// except for its rim. The radius drops from 4 to 3 with it so that the corners stay parallel.
void cardBody(Canvas& c, ColorRef body, ColorRef outline = kCardOutline) {
    c.roundRect(kCardRect, 4, outline);
    c.roundRect({kCardRect.left + 1, kCardRect.top + 1, kCardRect.right - 1, kCardRect.bottom - 1},
                3, body);
}

// One of ten shapes centred on (cx, cy), `r` pixels from the centre to its edge.
void shape(Canvas& c, int kind, int cx, int cy, int r, ColorRef colour, ColorRef background) {
    // `background` matters just for kinds 5 and 8, which cut their hole or bite by painting over
    // the shape. It has to be the colour already under the motif, or the cut shows as a patch.
    switch (kind) {
        case 0:
            c.disc(cx, cy, r, colour);
            break;
        case 1:
            c.roundRect({cx - r, cy - r, cx + r, cy + r}, r / 3, colour);
            break;
        case 2:
            c.polygon({{cx, cy - r - 1}, {cx + r + 1, cy + r + 1}, {cx - r, cy + r + 1}}, colour);
            break;
        case 3:
            c.polygon({{cx, cy - r - 1}, {cx + r + 1, cy}, {cx, cy + r + 1}, {cx - r - 1, cy}},
                      colour);
            break;
        case 4: {
            // Half the thickness of the arms. Radius 9 gives 4, so the arms are 9 pixels wide;
            // radius 8 gives 3 and a width of 7, which leaves a one-pixel rim between the two
            // passes of ordinaryMotif.
            const int t = r / 3 + 1;
            c.fill({cx - t, cy - r, cx + t, cy + r}, colour);
            c.fill({cx - r, cy - t, cx + r, cy + t}, colour);
            break;
        }
        case 5:
            c.disc(cx, cy, r, colour);
            c.disc(cx, cy, r / 2, background);
            break;
        case 6: {
            // Two discs form the lobes and the triangle below them the point. Radius 9 gives lobes
            // of radius 5, centred 5 pixels to either side and 4 above the middle.
            const int h = (r + 1) / 2;
            c.disc(cx - h, cy - h + 1, h, colour);
            c.disc(cx + h, cy - h + 1, h, colour);
            c.polygon({{cx - r - 1, cy}, {cx + r + 2, cy}, {cx, cy + r + 2}}, colour);
            break;
        }
        case 7: {
            // Two diagonal bars with cut-off ends, crossing in the centre.
            const int t = r / 3 + 1;
            c.polygon({{cx - r, cy - r + t},
                       {cx - r + t, cy - r},
                       {cx + r + 1, cy + r + 1 - t},
                       {cx + r + 1 - t, cy + r + 1}},
                      colour);
            c.polygon({{cx + r + 1 - t, cy - r},
                       {cx + r + 1, cy - r + t},
                       {cx - r + t, cy + r + 1},
                       {cx - r, cy + r + 1 - t}},
                      colour);
            break;
        }
        case 8:
            c.disc(cx, cy, r, colour);
            // A crescent: the second disc, shifted right and up, bites into the first. For radius
            // 9 it has radius 6 and lies 5 pixels right and 3 up.
            c.disc(cx + r / 2 + 1, cy - r / 3, r * 3 / 4, background);
            break;
        default: {
            const int h = r / 2 + 1;
            c.disc(cx - h, cy, h, colour);
            c.disc(cx + h, cy, h, colour);
            c.disc(cx, cy - h, h, colour);
            c.disc(cx, cy + h, h, colour);
            break;
        }
    }
}

// Face 17, for example, is shape 7 in the second palette. The shape is painted twice, the second
// time one pixel smaller, so that the dark edge colour remains as a rim.
void ordinaryMotif(Canvas& c, int face, int cx, int cy, int r) {
    const Palette& p = kPalettes[face / 10];
    const int kind = face % 10;
    shape(c, kind, cx, cy, r, p.edge, kCardCream);
    shape(c, kind, cx, cy, r - 1, p.fill, kCardCream);
}

void burst(Canvas& c, int cx, int cy, int r, ColorRef colour) {
    // The upright points reach r + 1 and the inner corners lie at s; the second polygon adds the
    // diagonal points, which reach about d. Radius 9 gives s = 3 and d = 6, so the diagonals are
    // shorter.
    const int s = r * 2 / 5;
    c.polygon({{cx, cy - r - 1},
               {cx + s, cy - s},
               {cx + r + 1, cy},
               {cx + s, cy + s},
               {cx, cy + r + 1},
               {cx - s, cy + s},
               {cx - r - 1, cy},
               {cx - s, cy - s}},
              colour);
    const int d = r * 3 / 4;
    c.polygon({{cx - d, cy - d},
               {cx + 1, cy - 2},
               {cx + d + 1, cy - d},
               {cx + 2, cy + 1},
               {cx + d + 1, cy + d + 1},
               {cx, cy + 2},
               {cx - d, cy + d + 1},
               {cx - 1, cy}},
              colour);
}

// Three layers from large to small: radius 9 gives a dark burst of 9, a pale one of 4 and a dark
// dot of 2.
void starFace(Canvas& c, int cx, int cy, int r) {
    burst(c, cx, cy, r, rgb(112, 36, 160));
    burst(c, cx, cy, r / 2, rgb(236, 214, 250));
    c.disc(cx, cy, r / 4, rgb(112, 36, 160));
}

void peakFace(Canvas& c, int cx, int cy, int r) {
    // The sun comes first so that the mountain hides its lower part. The white cap reuses the
    // mountain's apex and must follow it, and the nearer slope is painted last, over the foot of
    // the first.
    c.disc(cx + r / 2 + 1, cy - r / 2, r / 3 + 1, rgb(250, 140, 28));
    c.polygon({{cx - r - 1, cy + r + 1}, {cx - r / 4, cy - r + 1}, {cx + r / 2 + 1, cy + r + 1}},
              rgb(34, 140, 56));
    c.polygon({{cx - r / 2 - 1, cy - r / 3}, {cx - r / 4, cy - r + 1}, {cx + 1, cy - r / 3}},
              rgb(255, 255, 255));
    c.polygon({{cx, cy + r + 1}, {cx + r / 2 + 1, cy}, {cx + r + 2, cy + r + 1}}, rgb(22, 104, 42));
}

void frostFace(Canvas& c, int cx, int cy, int r) {
    const ColorRef blue = rgb(124, 190, 244);
    const int g = r / 2;
    // Bars are three pixels thick on the large motif and one on the small. At radius 5 the bars
    // lie 2 from the centre, so thick ones would nearly close the gap between them.
    const int t = r > 6 ? 1 : 0;
    c.fill({cx - g - t, cy - r, cx - g + t, cy + r}, blue);
    c.fill({cx + g - t, cy - r, cx + g + t, cy + r}, blue);
    c.fill({cx - r, cy - g - t, cx + r, cy - g + t}, blue);
    c.fill({cx - r, cy + g - t, cx + r, cy + g + t}, blue);
    // Fills the opening between the bars: at radius 9 they begin 3 pixels from the centre and the
    // square reaches 2.
    c.fill({cx - g / 2, cy - g / 2, cx + g / 2, cy + g / 2}, rgb(250, 140, 28));
}

void specialStripes(Canvas& c) {
    const Rect inside{kCardRect.left + 2, kCardRect.top + 2, kCardRect.right - 2,
                      kCardRect.bottom - 2};
    c.fill(inside, rgb(206, 28, 40));
    for (std::int32_t y = inside.top; y <= inside.bottom; ++y) {
        for (std::int32_t x = inside.left; x <= inside.right; ++x) {
            // Adding 60 keeps the operand positive, since x - y falls to 11 - 42 = -31 at the
            // lower left; a negative remainder would pass the `phase < 2` test. Along a row the
            // period of eight is two orange, one red, two white and three red pixels.
            const int phase = (x - y + 60) % 8;
            if (phase < 2) c.pixel(x, y, rgb(252, 150, 36));
            if (phase == 3 || phase == 4) c.pixel(x, y, rgb(255, 255, 255));
        }
    }
}

}  // namespace

void drawMainBack(Canvas& c) {
    cardBody(c, rgb(170, 128, 78));
    // An inset of three leaves two pixels of the body colour between the outline and the striped
    // pad.
    const Rect inside{kCardRect.left + 3, kCardRect.top + 3, kCardRect.right - 3,
                      kCardRect.bottom - 3};
    c.fill(inside, rgb(208, 172, 122));
    c.stripes(inside, 4, 1, rgb(108, 72, 38));
}

void drawMainFace(Canvas& c, int face, bool marked) {
    const ColorRef outline = marked ? kMarkRed : kCardOutline;
    const Point big = kCardMotif;
    const Point small = kCardMotifSmall;
    switch (face) {
        case kWildStar:
            cardBody(c, rgb(214, 190, 240), outline);
            starFace(c, big.x, big.y, 9);
            starFace(c, small.x, small.y, 5);
            return;
        case kWildPeak:
            cardBody(c, rgb(246, 250, 244), outline);
            peakFace(c, big.x, big.y, 9);
            peakFace(c, small.x, small.y, 5);
            return;
        case kWildFrost:
            cardBody(c, rgb(255, 255, 255), outline);
            frostFace(c, big.x, big.y, 9);
            frostFace(c, small.x, small.y, 5);
            return;
        case kSpecial:
            cardBody(c, rgb(206, 28, 40), outline);
            specialStripes(c);
            // Painted over the stripes, so the motif stays readable: a white disc with a smaller
            // red one leaves a ring two pixels wide.
            c.disc(big.x, big.y, 5, rgb(255, 255, 255));
            c.disc(big.x, big.y, 3, rgb(206, 28, 40));
            return;
        default:
            // Any face not named above is taken for an ordinary one, so it has to lie within the
            // palettes' range.
            cardBody(c, kCardCream, outline);
            ordinaryMotif(c, face, big.x, big.y, 9);
            ordinaryMotif(c, face, small.x, small.y, 5);
            return;
    }
}

void drawMainCell(Canvas& c, const MainCell& state) {
    // The slot is one pixel larger than the card on every side, so it frames a card and is all
    // that remains of an empty cell.
    c.roundRect(kSlotRect, 4, kSlotEdge);
    c.roundRect({kSlotRect.left + 1, kSlotRect.top + 1, kSlotRect.right - 1, kSlotRect.bottom - 1},
                3, kSlotHollow);
    if (state.empty()) return;
    if (!state.faceUp) return drawMainBack(c);
    drawMainFace(c, state.face, state.marked);
    // The bar covers the card's right edge, so it has to follow the face.
    if (state.highlighted) c.fill(kHighlightBar, kHighlight);
    if (state.marked) {
        for (std::int32_t y = kEdgeMark.top; y <= kEdgeMark.bottom; ++y) {
            c.pixel(kEdgeMark.left, y, kMarkRed);
            // The left column is solid red and the right one alternates, starting with red: rows
            // 11 to 19 give five red and four white pixels.
            c.pixel(kEdgeMark.right, y, (y - kEdgeMark.top) % 2 == 0 ? kMarkRed : kMarkWhite);
        }
    }
}

}  // namespace brisquel::practice
