/*
 * Draws a letter-bonus card from small character bitmaps and a few filled shapes. drawPlayingCard
 * lays down the edge and hands the inside to the face or the back. A face gets its corner rank and
 * suit first, then a court panel, an ace or a table of pips, depending on the rank. The numeric
 * value of Suit indexes both pip tables, so their rows must keep that enum's order.
 */
#include "practice/playing_cards.h"

#include "practice/pixel_font.h"

namespace brisquel::practice {

namespace {

constexpr ColorRef kRed = rgb(208, 20, 40);
constexpr ColorRef kBlack = rgb(28, 28, 36);
constexpr ColorRef kWhite = rgb(255, 255, 255);
constexpr ColorRef kEdge = rgb(150, 150, 164);
constexpr ColorRef kGold = rgb(232, 180, 36);
constexpr ColorRef kPanel = rgb(252, 238, 190);

// Pips 7 pixels wide, rows top to bottom.
constexpr const char* kBigPips[4][7] = {
    {".##.##.", "#######", "#######", ".#####.", "..###..", "...#...", nullptr},
    {"...#...", "..###..", ".#####.", "#######", ".#####.", "..###..", "...#..."},
    {"...#...", "..###..", ".#####.", "#######", ".##.##.", "...#...", "..###.."},
    {"..###..", "..###..", "##.#.##", "#######", "##.#.##", "...#...", "..###.."},
};
// The corner pips, five pixels square, with the suits in the same order as the big ones.
constexpr const char* kSmallPips[4][5] = {
    {"##.##", "#####", "#####", ".###.", "..#.."},
    {"..#..", ".###.", "#####", ".###.", "..#.."},
    {"..#..", ".###.", "#####", "#.#.#", "..#.."},
    {".###.", ".###.", "#####", "#.#.#", "..#.."},
};
// Rank marks 3 pixels wide and 5 high: A, 2 to 9, then 1 and 0 for the ten, J and Q.
constexpr const char* kRankMarks[13][5] = {
    {".#.", "#.#", "###", "#.#", "#.#"}, {"##.", "..#", ".#.", "#..", "###"},
    {"##.", "..#", ".#.", "..#", "##."}, {"#.#", "#.#", "###", "..#", "..#"},
    {"###", "#..", "##.", "..#", "##."}, {".##", "#..", "###", "#.#", "###"},
    {"###", "..#", ".#.", ".#.", ".#."}, {"###", "#.#", "###", "#.#", "###"},
    {"###", "#.#", "###", "..#", "##."}, {".#.", "##.", ".#.", ".#.", "###"},
    {"###", "#.#", "#.#", "#.#", "###"}, {"..#", "..#", "..#", "#.#", ".#."},
    {".#.", "#.#", "#.#", "#.#", ".##"},
};

// A '#' sets a pixel and other characters leave the canvas as it is, so marks can lie on a
// coloured panel. A null row ends a picture early, as in the six-row big heart.
template <std::size_t Rows>
void stamp(Canvas& c, int x, int y, const char* const (&rows)[Rows], ColorRef colour) {
    for (std::size_t r = 0; r < Rows && rows[r] != nullptr; ++r) {
        for (std::size_t col = 0; rows[r][col] != '\0'; ++col) {
            if (rows[r][col] == '#') {
                c.pixel(x + static_cast<int>(col), y + static_cast<int>(r), colour);
            }
        }
    }
}

void pip(Canvas& c, Suit suit, int cx, int cy, ColorRef colour) {
    // The bitmap is 7 pixels wide, so its top-left corner lies 3 pixels before the centre.
    stamp(c, cx - 3, cy - 3, kBigPips[static_cast<int>(suit)], colour);
}

void rankMark(Canvas& c, int rank, ColorRef colour) {
    // The ten needs two marks, placed at columns 2 and 6 to leave one blank column between them.
    if (rank == 10) {
        stamp(c, 2, 3, kRankMarks[9], colour);
        stamp(c, 6, 3, kRankMarks[10], colour);
        return;
    }
    // The ten's two digits take up entries 9 and 10, which shifts what follows: rank 9 uses entry
    // 8, but the jack, rank 11, uses entry 11.
    const int mark = rank <= 9 ? rank - 1 : rank;
    stamp(c, 3, 3, kRankMarks[mark], colour);
}

// `count` says how many of the ten places are filled; the rest are zero and must not be drawn.
struct PipLayout {
    int count;
    Point at[10];
};
// Columns are 7 apart, exactly a pip's width, so pips in neighbouring columns touch without
// overlapping: 11 to 17, 18 to 24 and 25 to 31.
constexpr int kL = 14, kM = 21, kR = 28;
// Indexed by rank - 1. The empty first entry keeps that index simple, as drawFace handles the ace
// itself.
constexpr PipLayout kLayouts[10] = {
    {0, {}},
    {2, {{kM, 9}, {kM, 41}}},
    {3, {{kM, 9}, {kM, 25}, {kM, 41}}},
    {4, {{kL, 9}, {kR, 9}, {kL, 41}, {kR, 41}}},
    {5, {{kL, 9}, {kR, 9}, {kM, 25}, {kL, 41}, {kR, 41}}},
    {6, {{kL, 9}, {kR, 9}, {kL, 25}, {kR, 25}, {kL, 41}, {kR, 41}}},
    {7, {{kL, 9}, {kR, 9}, {kM, 17}, {kL, 25}, {kR, 25}, {kL, 41}, {kR, 41}}},
    {8, {{kL, 9}, {kR, 9}, {kM, 17}, {kL, 25}, {kR, 25}, {kM, 33}, {kL, 41}, {kR, 41}}},
    {9, {{kL, 9}, {kR, 9}, {kL, 20}, {kR, 20}, {kM, 25}, {kL, 30}, {kR, 30}, {kL, 41}, {kR, 41}}},
    {10,
     {{kL, 9},
      {kR, 9},
      {kM, 15},
      {kL, 20},
      {kR, 20},
      {kL, 30},
      {kR, 30},
      {kM, 35},
      {kL, 41},
      {kR, 41}}},
};

// Two discs make the lobes and the triangle covers the gap beneath them down to the point.
void bigHeart(Canvas& c, int cx, int cy, ColorRef colour) {
    c.disc(cx - 4, cy - 2, 4, colour);
    c.disc(cx + 4, cy - 2, 4, colour);
    c.polygon({{cx - 8, cy}, {cx + 9, cy}, {cx, cy + 9}}, colour);
}

void courtCard(Canvas& c, const PlayingCard& card, ColorRef colour) {
    // The panel starts at column 10, clear of the corner marks, which end at column 8.
    c.fill({10, 7, 32, 44}, kPanel);
    c.frame({10, 7, 32, 44}, colour);
    if (card.rank == 11) {
        TextLook look{.scale = 2, .colour = colour};
        // At scale 2 the seven-row letter covers rows 10 to 23, ending level with the crown's band
        // in the other branch.
        drawText(c, 16, 10, "J", look);
    } else {
        c.polygon({{13, 23}, {13, 12}, {17, 17}, {21, 10}, {25, 17}, {29, 12}, {29, 23}}, kGold);
        // The darker band goes over the crown's foot, so it must come after the polygon.
        c.fill({13, 21, 29, 23}, rgb(190, 130, 20));
        c.pixel(21, 13, kRed);
    }
    pip(c, card.suit, 21, 34, colour);
}

void drawFace(Canvas& c, const PlayingCard& card) {
    const ColorRef colour =
        (card.suit == Suit::Hearts || card.suit == Suit::Diamonds) ? kRed : kBlack;
    // Starts one pixel inside the card so that the edge drawn by drawPlayingCard survives.
    c.fill({1, 1, kPlayingCardWidth - 2, kPlayingCardHeight - 2}, kWhite);
    rankMark(c, card.rank, colour);
    stamp(c, 3, 10, kSmallPips[static_cast<int>(card.suit)], colour);
    if (card.rank >= 11) return courtCard(c, card, colour);
    if (card.rank == 1) {
        if (card.suit == Suit::Hearts) return bigHeart(c, kM, 24, colour);
        // A disc with a white one inside leaves a ring three pixels thick, with room for the pip
        // in the middle. The ace of hearts has returned already.
        c.disc(kM, 25, 8, colour);
        c.disc(kM, 25, 5, kWhite);
        return pip(c, card.suit, kM, 25, colour);
    }
    // Ranks 2 to 10 get here, so the index runs from 1 to 9.
    const PipLayout& layout = kLayouts[card.rank - 1];
    for (int i = 0; i < layout.count; ++i)
        pip(c, card.suit, layout.at[i].x, layout.at[i].y, colour);
}

void drawBack(Canvas& c) {
    // The pad is inset by 3, which leaves two pixels of white inside the card's edge. Its frame is
    // drawn last, over the ends of the stripes.
    const Rect inside{3, 3, kPlayingCardWidth - 4, kPlayingCardHeight - 4};
    c.fill({1, 1, kPlayingCardWidth - 2, kPlayingCardHeight - 2}, kWhite);
    c.fill(inside, rgb(214, 176, 120));
    c.stripes(inside, 5, 2, rgb(150, 94, 44));
    c.frame(inside, rgb(120, 72, 32));
}

}  // namespace

void drawPlayingCard(Canvas& c, const LetterCell& cell) {
    const Rect whole{0, 0, kPlayingCardWidth - 1, kPlayingCardHeight - 1};
    c.frame(whole, kEdge);
    if (cell.faceUp) {
        drawFace(c, cell.card);
    } else {
        drawBack(c);
    }
}

}  // namespace brisquel::practice
