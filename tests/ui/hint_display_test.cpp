/*
 * Checks HintDisplay, which composes a 212 x 178 panel from the skin, one picture (the board or a
 * button) and a hint marker. Tests set the sources, then the status and the hint codes, and read
 * pixels of the bitmap from composePaint. The source pictures are solid colours, so single pixels
 * tell which one was drawn and how far it reaches. Composing is not free of side effects: it
 * advances the marker's blinking, so the number of paints after setHint matters.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "resources/art/art.h"
#include "tests/ui/qt_test_app.h"
#include "ui/hint_display.h"
#include "ui/pictures.h"

namespace brisquel {
namespace {

using platform::Bitmap;
using platform::ColorRef;
using platform::Point;
using platform::Rect;
using platform::rgb;

constexpr ColorRef kBoardColour = rgb(40, 40, 200);
// For k from 0 to 11 red runs from 0 to 220, so it fits a byte and gives twelve distinct colours.
// Green 180 keeps them apart from the board's.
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
class HintDisplayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::ensureQtApp();
        for (int k = 0; k < 12; ++k)
            regions_[static_cast<std::size_t>(k)].setBitmap(solid(40, 14, regionColour(k)));
        setBoard({100, 50, 589, 406});
        display_.resize(212, 178);
        // Set once per test: the tests later change the board, its rectangle, chosen_ and
        // alwaysHint_ in place and expect the display to use the new values.
        display_.setSources({.boardPicture = &board_,
                             .boardPictureRect = &boardRect_,
                             .regionPictures = regions_,
                             .chosenCard = [this] { return chosen_; },
                             .alwaysHint = [this] { return alwaysHint_; }});
        background_ = solid(212, 178, 0);
        background_.blit(loadPicture(art::kSkin), -8, -11);
        marker_ = loadPicture(art::kHintMarker);
    }

    // Right and bottom are inclusive, hence the + 1: {100, 50, 589, 406} makes a 490 x 357
    // picture, while {10, 10, 9, 9} makes an empty one.
    void setBoard(Rect r) {
        boardRect_ = r;
        board_.setBitmap(solid(r.right - r.left + 1, r.bottom - r.top + 1, kBoardColour));
    }

    // Whether every drawn pixel of the marker shows with its corner 12 left of and above `at`.
    bool markerShown(const Bitmap& panel, Point at) const {
        for (int y = 0; y < marker_.height(); ++y) {
            for (int x = 0; x < marker_.width(); ++x) {
                const ColorRef c = marker_.colorAt(x, y);
                // White marker pixels count as transparent, so whatever lies below them is not
                // compared.
                if (c != rgb(255, 255, 255) && panel.colorAt(at.x - 12 + x, at.y - 12 + y) != c)
                    return false;
            }
        }
        return true;
    }

    HintDisplay display_;
    CTransBmp board_;
    Rect boardRect_;
    std::array<CTransBmp, 12> regions_;
    Point chosen_{-1, -1};
    bool alwaysHint_ = false;
    Bitmap background_;
    Bitmap marker_;
};

TEST_F(HintDisplayTest, ShowsTheButtonPictureOrTheBoard) {
    struct Case {
        const char* status;
        std::vector<int> codes;
        int picture;  // status position whose picture shows; -1 for the board
        // A negative x means that the marker is not checked, not that it must be absent.
        Point mark;
    };
    // The first X picks the picture, so X at 4 and 8 shows 4 even when the hint is 8. An X at 8
    // alone shows its button only when the hint code is 8 too, otherwise the board stays.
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
        display_.setStatus(c.status);
        display_.setHint(c.codes);
        const Bitmap panel = display_.composePaint();
        const bool board = c.picture < 0;
        EXPECT_EQ(panel.colorAt(1, 6) == kBoardColour, board);
        if (!board) {
            const Point at = c.picture == 0 || c.picture == 7 ? Point{60, 60} : Point{60, 80};
            EXPECT_EQ(panel.colorAt(at.x + 30, at.y), regionColour(c.picture));
            // Offset (39, 13) is the last pixel of a 40 x 14 picture, so this fails if the picture
            // is cut or shrunk.
            EXPECT_EQ(panel.colorAt(at.x + 39, at.y + 13), regionColour(c.picture));
        }
        if (c.mark.x >= 0) {
            EXPECT_TRUE(markerShown(panel, c.mark));
        }
    }
    display_.setStatus("........X...");
    display_.setHint({8});
    test::saveArtifact(toQImage(display_.composePaint()), "display_button_with_marker");
}

TEST_F(HintDisplayTest, BoardIsScaledIntoAtMost210By160) {
    struct Case {
        int w, h;
        int shownW, shownH;
    };
    // Width and height are capped separately, without keeping the proportions: 100 x 300 becomes
    // 100 x 160. A board within both limits is not enlarged.
    for (const Case c : {Case{490, 357, 210, 160}, Case{150, 100, 150, 100},
                         Case{100, 300, 100, 160}, Case{428, 261, 210, 160}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        setBoard({22, 14, 22 + c.w - 1, 14 + c.h - 1});
        display_.setStatus("............");
        const Bitmap panel = display_.composePaint();
        EXPECT_EQ(panel.colorAt(1, 6), kBoardColour);
        // The board's corner is at (1, 6), so a shown size of 210 x 160 ends at (210, 165). One
        // pixel further the background must show.
        EXPECT_EQ(panel.colorAt(c.shownW, 5 + c.shownH), kBoardColour);
        EXPECT_EQ(panel.colorAt(c.shownW + 1, 6), background_.colorAt(c.shownW + 1, 6));
        EXPECT_EQ(panel.colorAt(1, 6 + c.shownH), background_.colorAt(1, 6 + c.shownH));
        EXPECT_EQ(panel.colorAt(0, 5), background_.colorAt(0, 5));
    }
}

TEST_F(HintDisplayTest, HintMarkerGoesToTheScaledCardOrTheButtonAnchor) {
    struct Case {
        const char* name;
        Rect board;
        Point chosen;
        std::vector<int> codes;
        Point mark;
    };
    const Rect big{100, 50, 589, 406};  // 490 x 357, drawn at 210 x 160
    // Code 11 marks the chosen card: its offset in the board is scaled, rounded down and moved by
    // (1, 6). For (345, 228) the offset is (245, 178); 245 * 210 / 490 = 105 and 178 * 160 / 357 =
    // 79, which gives (106, 85). Button codes use fixed anchors instead.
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
        display_.setHint(c.codes);
        EXPECT_EQ(display_.marks()[0], c.mark);
        for (std::size_t i = 1; i < display_.marks().size(); ++i)
            EXPECT_EQ(display_.marks()[i], (Point{-1, -1}));
    }
    // The last case left an empty board and a code without a marker, so a drawable state is set up
    // again.
    setBoard(big);
    chosen_ = {345, 228};
    display_.setStatus("............");
    display_.setHint({11});
    const Bitmap panel = display_.composePaint();
    EXPECT_TRUE(markerShown(panel, {106, 85}));
    test::saveArtifact(toQImage(panel), "display_board_with_marker");
}

// Counting paints from setHint: one flash with "Always hint" off; with it on the marker blinks
// on paints 1, 3, 5 and 7. The same marker set again restarts the count but not the phase.
TEST_F(HintDisplayTest, MarkerBlinksByPaintCount) {
    struct Case {
        const char* name;
        bool alwaysHint;
        bool sameMarkerAgain;
        std::string shown;  // one character per paint
    };
    // In the last case one paint has already shown the marker before it is set again. The new
    // count therefore starts on a dark paint, and the marker shows on paints 2, 4 and 6.
    const Case cases[] = {
        {"always hint off", false, false, "1000000000"},
        {"always hint on", true, false, "1010101000"},
        {"same marker again", true, true, "0101010000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HintDisplay display;
        display.resize(212, 178);
        display.setSources(
            {.regionPictures = regions_, .alwaysHint = [&] { return c.alwaysHint; }});
        display.setStatus("........X...");
        display.setHint({8});
        if (c.sameMarkerAgain) {
            display.composePaint();
            display.setHint({8});
        }
        std::string shown;
        for (std::size_t paint = 0; paint < c.shown.size(); ++paint)
            shown += markerShown(display.composePaint(), {60, 80}) ? '1' : '0';
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(HintDisplayTest, EmptyStatusPaintsTheBareBackgroundWithoutCounting) {
    alwaysHint_ = true;
    display_.setStatus("");
    display_.setHint({0});
    EXPECT_TRUE(display_.composePaint() == background_);
    EXPECT_TRUE(display_.composePaint() == background_);
    display_.setStatus("X...........");
    EXPECT_TRUE(markerShown(display_.composePaint(), {60, 60}));
    EXPECT_FALSE(markerShown(display_.composePaint(), {60, 60}));
}

TEST_F(HintDisplayTest, WindowShowsTheComposedPanel) {
    chosen_ = {345, 228};
    display_.setStatus("............");
    display_.setHint({11});
    const QImage grabbed = display_.grab().toImage().convertToFormat(QImage::Format_RGB32);
    test::saveArtifact(grabbed, "display_grabbed");

    // The grab has already used up display_'s single flash, so composing it again would lack the
    // marker. A second display with its own count supplies the expected first paint.
    HintDisplay twin;
    twin.resize(212, 178);
    twin.setSources({.boardPicture = &board_,
                     .boardPictureRect = &boardRect_,
                     .chosenCard = [this] { return chosen_; }});
    twin.setStatus("............");
    twin.setHint({11});
    EXPECT_EQ(grabbed, toQImage(twin.composePaint()));
}

}  // namespace
}  // namespace brisquel
