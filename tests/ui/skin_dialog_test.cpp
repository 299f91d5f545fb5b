/*
 * Drives the skin dialog without a user and checks its slot geometry, its texts, its button states
 * and the pixels it paints. TestDialog opens up the buttons and the collapse switch, so a test can
 * set just the state it needs. Where pixels are compared, onInitDialog runs first, then the state
 * and sizes are set, and the grab comes last, to be held against the drawn pictures.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QResizeEvent>

#include "resources/art/art.h"
#include "tests/ui/qt_test_app.h"
#include "ui/skin_dialog.h"

namespace brisquel {
namespace {

using platform::Rect;

// Shows the skin collapsed without moving or resizing anything.
class TestDialog : public CSkinDialog {
  public:
    TestDialog() : CSkinDialog(art::kSkin) {}
    void setCollapsed() { setSkinCollapsed(true); }
    void hideButtons() {
        for (CBitmapBtn* b : buttons()) b->hide();
    }
    std::array<CBitmapBtn*, 4> buttons() {
        return {&autoPlay(), &playHint(), &showHint(), &collapse()};
    }
    CBitmapBtn& autoPlay() { return autoPlayButton(); }
    CBitmapBtn& playHint() { return playHintButton(); }
    CBitmapBtn& showHint() { return showHintButton(); }
    CBitmapBtn& collapse() { return collapseButton(); }
};

class SkinDialogTest : public ::testing::Test {
  protected:
    // Qt needs its application object before the first widget is constructed, so this runs ahead
    // of the test body that builds the dialog.
    void SetUp() override { test::ensureQtApp(); }
};

// Hands the event straight to the widget, so its handler has run when this returns, even for a
// window that is not shown. The widget's real size stays as it was, which lets a test claim any
// size, a height of 0 included.
void sendResize(QWidget& w, int width, int height) {
    QResizeEvent event(QSize(width, height), w.size());
    QApplication::sendEvent(&w, &event);
}

TEST_F(SkinDialogTest, SlotRectanglesFollowTheClientSize) {
    struct Case {
        int w, h;
        std::array<Rect, 5> rects;
    };
    // Slots hang on the lower edge: the first starts at height - 19 (328 gives 309, 96 gives 77)
    // and the third at height - 138, so at 96 rows it lies above the window at -42. Sideways they
    // follow the right edge, 6 columns further for 233 than for 227, except that the first slot's
    // left edge stays at 9 and the slot grows instead.
    const Case cases[] = {
        {227,
         328,
         {{{9, 309, 152, 326},
           {168, 309, 227, 324},
           {9, 190, 111, 203},
           {112, 190, 222, 203},
           {9, 203, 222, 218}}}},
        {227,
         96,
         {{{9, 77, 152, 94},
           {168, 77, 227, 92},
           {9, -42, 111, -29},
           {112, -42, 222, -29},
           {9, -29, 222, -14}}}},
        {233,
         396,
         {{{9, 377, 158, 394},
           {174, 377, 233, 392},
           {15, 258, 117, 271},
           {118, 258, 228, 271},
           {15, 271, 228, 286}}}},
    };
    TestDialog dialog;
    // One dialog goes through all sizes, so a rectangle worked out from the previous one instead
    // of the current size would show up here.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        sendResize(dialog, c.w, c.h);
        EXPECT_EQ(dialog.slotRects(), c.rects);
        // A minimised window (no height) keeps the rectangles it had.
        sendResize(dialog, c.w, 0);
        EXPECT_EQ(dialog.slotRects(), c.rects);
    }
}

TEST_F(SkinDialogTest, OnlySlotsZeroToFourTakeText) {
    TestDialog dialog;
    EXPECT_TRUE(dialog.setSlotText(4, "Tokens: 7", false));
    EXPECT_TRUE(dialog.setSlotText(0, "Monitoring game...", true));
    EXPECT_FALSE(dialog.setSlotText(5, "lost", true));
    // The largest unsigned value would be -1 in a signed comparison and slip under an upper limit
    // of 4.
    EXPECT_FALSE(dialog.setSlotText(~0u, "lost", false));
    EXPECT_EQ(dialog.slotText(0), "Monitoring game...");
    EXPECT_EQ(dialog.slotText(4), "Tokens: 7");
    for (unsigned slot : {1u, 2u, 3u}) EXPECT_TRUE(dialog.slotText(slot).isEmpty());
}

// Without texts and buttons the window shows nothing but skin: all of it when expanded, and from
// row 232 on when collapsed to 96 rows, so the button wells and the footer stay in view.
TEST_F(SkinDialogTest, PaintsTheSkinFromTheCollapseOffset) {
    const QImage skin = test::artImage(art::kSkin);
    struct Case {
        bool collapsed;
        int height;
        int firstRow;
    };
    // Both cases end on the skin's row 327: 328 - 96 = 232 is the first row left when collapsed.
    for (const Case c : {Case{false, 328, 0}, Case{true, 96, 232}}) {
        SCOPED_TRACE(c.height);
        TestDialog dialog;
        dialog.onInitDialog();
        dialog.hideButtons();
        if (c.collapsed) dialog.setCollapsed();
        dialog.resize(227, c.height);
        // QImage equality also compares the pixel format, and that of a grabbed pixmap depends on
        // the platform.
        const QImage shown = dialog.grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), QSize(227, c.height));
        EXPECT_EQ(shown, skin.copy(0, c.firstRow, 227, c.height));
    }
}

TEST_F(SkinDialogTest, TextsAreBlackAndStayInTheirSlots) {
    const QImage skin = test::artImage(art::kSkin);
    TestDialog dialog;
    dialog.onInitDialog();
    dialog.hideButtons();
    dialog.resize(227, 328);
    const char* texts[] = {"Monitoring game... and a status too long for its slot", "01:02:03",
                           "Games: 12", "HiScore: 34567", "Tokens: 890"};
    // The first text is wider than its slot on purpose: it has to be cut off there for the check
    // below to pass.
    for (unsigned slot = 0; slot < 5; ++slot) dialog.setSlotText(slot, texts[slot], true);
    const QImage shown = dialog.grab().toImage().convertToFormat(QImage::Format_RGB32);
    test::saveArtifact(shown, "skin_dialog_texts");

    std::array<int, 5> black{};
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            // A pixel equal to the bare skin carries no text. What differs has to lie in a slot,
            // whose right and bottom edges are exclusive: row 203 belongs to the fifth slot, not
            // to the third that ends there.
            if (shown.pixel(x, y) == skin.pixel(x, y)) continue;
            int inSlot = -1;
            for (int s = 0; s < 5; ++s) {
                const Rect& r = dialog.slotRects()[static_cast<std::size_t>(s)];
                if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) inSlot = s;
            }
            ASSERT_GE(inSlot, 0) << "text outside the slots at " << x << "," << y;
            // Smoothed glyph edges blend into the slot's colour; the strokes themselves are dark.
            const QRgb p = shown.pixel(x, y);
            // The brightest channel decides, so (90, 80, 70) counts as dark and (90, 80, 120) does
            // not; the comparison adds 1 or 0.
            black[static_cast<std::size_t>(inSlot)] +=
                std::max({qRed(p), qGreen(p), qBlue(p)}) < 0x60;
        }
    }
    for (int s = 0; s < 5; ++s) EXPECT_GT(black[static_cast<std::size_t>(s)], 10) << "slot " << s;
}

TEST_F(SkinDialogTest, AutoPlayAndExpandStatesSetFacesAndEnabling) {
    struct Case {
        bool expanded;
        bool running;
        bool showHintEnabled;
        bool playHintEnabled;
        int autoPlayFace;
    };
    // Running disables both hint buttons. Idle enables the play button in either size, but the
    // show button only when expanded.
    const Case cases[] = {
        {true, false, true, true, 150},
        {true, true, false, false, 153},
        {false, false, false, true, 150},
        {false, true, false, false, 153},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "expanded " << c.expanded << " running " << c.running);
        TestDialog dialog;
        dialog.onInitDialog();
        if (!c.expanded) {
            dialog.setCollapsed();
            // setCollapsed leaves the button alone, so it is disabled by hand. The collapsed idle
            // case then proves that stopping auto play does not enable it again.
            dialog.showHint().setEnabled(false);
        }
        // Going through the opposite state first makes the second call a real change, so the idle
        // cases also show that the play button comes back after a run.
        dialog.showAutoPlayState(!c.running);
        dialog.showAutoPlayState(c.running);
        dialog.showExpandState(c.expanded);
        EXPECT_EQ(dialog.showHint().isEnabled(), c.showHintEnabled);
        EXPECT_EQ(dialog.playHint().isEnabled(), c.playHintEnabled);
        // A grab has the button's size, and images of different sizes are never equal.
        for (CBitmapBtn* b : dialog.buttons()) b->resize(92, 30);
        EXPECT_EQ(dialog.autoPlay().grab().toImage().convertToFormat(QImage::Format_RGB32),
                  test::artImage(c.autoPlayFace));
        EXPECT_EQ(dialog.collapse().grab().toImage().convertToFormat(QImage::Format_RGB32),
                  test::artImage(c.expanded ? 138 : 141));
    }
}

}  // namespace
}  // namespace brisquel
