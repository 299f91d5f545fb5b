/*
 * Feeds a HintPanel with solid-colour pictures plus the skin and marker art, composes it into a
 * bitmap and probes single pixels to learn what was drawn where. The status string decides between
 * a button picture and the scaled board, and the hint codes decide where the marker goes. The
 * panel reaches the board through pointers and the chosen card and hint setting through callbacks,
 * so a test changes the fixture's members first and then calls setHint and compose. Composing with
 * a non-empty status also counts as a paint for the blinking, so extra calls change later results.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "control/hint_panel.h"
#include "resources/art/art.h"
#include "screen/matching.h"

namespace brisquel {
namespace {

using platform::Bitmap;
using platform::ColorRef;
using platform::Point;
using platform::Rect;
using platform::rgb;

// The panel's size in the main window.
constexpr int kWidth = 212;
constexpr int kHeight = 178;
constexpr ColorRef kBoardColour = rgb(40, 40, 200);
// Red alone tells the buttons apart: k runs from 0 to 11, so 20 * k ends at 220 and fits the byte.
// Green 180 keeps them all distinct from the board colour, whose green is 40.
constexpr ColorRef regionColour(int k) {
    return rgb(static_cast<std::uint8_t>(20 * k), 180, 60);
}

Bitmap solid(int w, int h, ColorRef c) {
    Bitmap b(w, h);
    b.fill(c);
    return b;
}

// A panel of the main window's size fed with a solid board picture and twelve solid button
// pictures of 40 x 14, each of its own colour.
class HintPanelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (int k = 0; k < 12; ++k)
            regions_[static_cast<std::size_t>(k)].setBitmap(solid(40, 14, regionColour(k)));
        setBoard({100, 50, 589, 406});
        panel_.setSources({.boardPicture = &board_,
                           .boardPictureRect = &boardRect_,
                           .regionPictures = regions_,
                           .chosenCard = [this] { return chosen_; },
                           .alwaysHint = [this] { return alwaysHint_; }});
        background_ = solid(kWidth, kHeight, 0);
        // The skin at this offset is what the panel shows where no picture covers it, so the tests
        // compare uncovered pixels with this bitmap.
        background_.blit(screen::loadTemplate(art::kSkin), -8, -11);
        marker_ = screen::loadTemplate(art::kHintMarker);
    }

    // Both corners belong to the rectangle, so {100, 50, 589, 406} needs a picture of 589 - 100 +
    // 1 = 490 by 357 pixels. Picture and rectangle change together so that their sizes agree.
    void setBoard(Rect r) {
        boardRect_ = r;
        board_.setBitmap(solid(r.right - r.left + 1, r.bottom - r.top + 1, kBoardColour));
    }

    // Whether every drawn pixel of the marker shows with its corner 12 left of and above `at`.
    bool markerShown(const Bitmap& panel, Point at) const {
        for (int y = 0; y < marker_.height(); ++y) {
            for (int x = 0; x < marker_.width(); ++x) {
                const ColorRef c = marker_.colorAt(x, y);
                // White stands for the marker's undrawn pixels, where whatever lies below may
                // show.
                if (c != rgb(255, 255, 255) && panel.colorAt(at.x - 12 + x, at.y - 12 + y) != c)
                    return false;
            }
        }
        return true;
    }

    HintPanel panel_;
    CTransBmp board_;
    Rect boardRect_;
    std::array<CTransBmp, 12> regions_;
    Point chosen_{-1, -1};
    bool alwaysHint_ = false;
    Bitmap background_;
    Bitmap marker_;
};

TEST_F(HintPanelTest, ShowsTheButtonPictureOrTheBoard) {
    struct Case {
        const char* status;
        std::vector<int> codes;
        int picture;  // status position whose picture shows; -1 for the board
        Point mark;
    };
    // Position 4 wins over 8 in the second and third rows. An X at 8 alone shows its picture when
    // code 8 is hinted and leaves the board otherwise. Code 11 means the chosen card, which is
    // still {-1, -1} here, so that row has no mark to look for.
    const Case cases[] = {
        {"X...........", {}, 0, {-1, -1}},
        {"....X...X...", {8}, 4, {60, 80}},
        {"....X...X...", {11}, 4, {-1, -1}},
        {"........X...", {8}, 8, {60, 80}},
        {"........X...", {}, -1, {-1, -1}},
        {".......X....", {7}, 7, {60, 60}},
        {"............", {}, -1, {-1, -1}},
        // A short status reads '.' past its end.
        {"..X", {}, 2, {-1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        panel_.setStatus(c.status);
        panel_.setHint(c.codes);
        const Bitmap panel = panel_.compose(kWidth, kHeight);
        const bool board = c.picture < 0;
        EXPECT_EQ(panel.colorAt(1, 6) == kBoardColour, board);
        if (!board) {
            const Point at = c.picture == 0 || c.picture == 7 ? Point{60, 60} : Point{60, 80};
            // Both probes lie right of the marker, which may cover the picture's corner; offset
            // (39, 13) is the last pixel of a 40 x 14 picture.
            EXPECT_EQ(panel.colorAt(at.x + 30, at.y), regionColour(c.picture));
            EXPECT_EQ(panel.colorAt(at.x + 39, at.y + 13), regionColour(c.picture));
        }
        if (c.mark.x >= 0) {
            EXPECT_TRUE(markerShown(panel, c.mark));
        }
    }
}

// Each side is limited on its own, without keeping the proportions: 100 x 300 becomes 100 x 160,
// while 150 x 100 stays as it is.
TEST_F(HintPanelTest, BoardIsScaledIntoAtMost210By160) {
    struct Case {
        int w, h;
        int shownW, shownH;
    };
    for (const Case c : {Case{490, 357, 210, 160}, Case{150, 100, 150, 100},
                         Case{100, 300, 100, 160}, Case{428, 261, 210, 160}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        setBoard({22, 14, 22 + c.w - 1, 14 + c.h - 1});
        panel_.setStatus("............");
        const Bitmap panel = panel_.compose(kWidth, kHeight);
        EXPECT_EQ(panel.colorAt(1, 6), kBoardColour);
        // The board's corner is at (1, 6), so at 210 x 160 its last pixel is (210, 165). The
        // probes that follow lie just outside it: to the right, below, and diagonally above the
        // corner.
        EXPECT_EQ(panel.colorAt(c.shownW, 5 + c.shownH), kBoardColour);
        EXPECT_EQ(panel.colorAt(c.shownW + 1, 6), background_.colorAt(c.shownW + 1, 6));
        EXPECT_EQ(panel.colorAt(1, 6 + c.shownH), background_.colorAt(1, 6 + c.shownH));
        EXPECT_EQ(panel.colorAt(0, 5), background_.colorAt(0, 5));
    }
}

TEST_F(HintPanelTest, HintMarkerGoesToTheScaledCardOrTheButtonAnchor) {
    struct Case {
        const char* name;
        Rect board;
        Point chosen;
        std::vector<int> codes;
        Point mark;
    };
    const Rect big{100, 50, 589, 406};  // 490 x 357, drawn at 210 x 160
    // A card's offset from the board's corner is scaled on each axis, cut to an integer and moved
    // by (1, 6). For {345, 228} on the big board, 245 * 210 / 490 = 105 gives x 106, and 178 * 160
    // / 357 = 79 gives y 85. Codes 0 and 3 use a button's fixed place and ignore the card.
    const Case cases[] = {
        {"card at the top-left corner", big, {100, 50}, {11}, {1, 6}},
        {"card inside a scaled board", big, {345, 228}, {11}, {106, 85}},
        {"card at the bottom-right corner", big, {589, 406}, {11}, {210, 165}},
        {"card on an unscaled board", {0, 0, 149, 99}, {50, 50}, {11}, {51, 56}},
        {"no chosen card", big, {-1, -1}, {11}, {-1, -1}},
        {"only the first code counts", big, {345, 228}, {3, 11}, {60, 80}},
        {"button code 0", big, {-1, -1}, {0}, {60, 60}},
        {"no codes", big, {345, 228}, {}, {-1, -1}},
        {"code out of range", big, {345, 228}, {12}, {-1, -1}},
        {"negative code", big, {345, 228}, {-1}, {-1, -1}},
        {"empty board rectangle", {10, 10, 9, 9}, {10, 10}, {11}, {-1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setBoard(c.board);
        chosen_ = c.chosen;
        panel_.setHint(c.codes);
        // The marks are read straight after setHint, with no compose between, so the board and the
        // chosen card have to be in place before that call.
        EXPECT_EQ(panel_.marks()[0], c.mark);
        for (std::size_t i = 1; i < panel_.marks().size(); ++i)
            EXPECT_EQ(panel_.marks()[i], (Point{-1, -1}));
    }
    // The last case left an empty board, so a real one is set again before the marker is looked
    // for in the drawn panel.
    setBoard(big);
    chosen_ = {345, 228};
    panel_.setStatus("............");
    panel_.setHint({11});
    const Bitmap panel = panel_.compose(kWidth, kHeight);
    EXPECT_TRUE(markerShown(panel, {106, 85}));
}

// Counting paints from setHint: one flash with "Always hint" off; with it on the marker blinks
// on paints 1, 3, 5 and 7. The same marker set again restarts the count but not the phase.
TEST_F(HintPanelTest, MarkerBlinksByPaintCount) {
    struct Case {
        const char* name;
        bool alwaysHint;
        bool sameMarkerAgain;
        std::string shown;  // one character per paint
    };
    const Case cases[] = {
        {"always hint off", false, false, "1000000000"},
        {"always hint on", true, false, "1010101000"},
        {"same marker again", true, true, "0101010000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HintPanel panel;
        panel.setSources({.regionPictures = regions_, .alwaysHint = [&] { return c.alwaysHint; }});
        panel.setStatus("........X...");
        panel.setHint({8});
        // The paint made here is the lit one, so the next is dark by phase. After the restart
        // paints 2, 4 and 6 are lit; paint 8 would be lit by phase but comes after the count of 7
        // has run out.
        if (c.sameMarkerAgain) {
            panel.compose(kWidth, kHeight);
            panel.setHint({8});
        }
        std::string shown;
        for (std::size_t paint = 0; paint < c.shown.size(); ++paint)
            shown += markerShown(panel.compose(kWidth, kHeight), {60, 80}) ? '1' : '0';
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(HintPanelTest, EmptyStatusPaintsTheBareBackgroundWithoutCounting) {
    alwaysHint_ = true;
    panel_.setStatus("");
    panel_.setHint({0});
    EXPECT_TRUE(panel_.compose(kWidth, kHeight) == background_);
    EXPECT_TRUE(panel_.compose(kWidth, kHeight) == background_);
    // The mark from setHint({0}) outlasts the change of status, and the next two paints are a lit
    // and a dark one.
    panel_.setStatus("X...........");
    EXPECT_TRUE(markerShown(panel_.compose(kWidth, kHeight), {60, 60}));
    EXPECT_FALSE(markerShown(panel_.compose(kWidth, kHeight), {60, 60}));
}

}  // namespace
}  // namespace brisquel
