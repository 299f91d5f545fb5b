/*
 * Renders one state twice, through a HintDisplay grabbed from Qt and through compose on a second
 * panel, and expects equal pixels. Both panels are fed by the same lambda, status and hint, which
 * leaves the widget's painting as the thing compared.
 */
#include <gtest/gtest.h>

#include <array>

#include "control/hint_panel.h"
#include "tests/ui/qt_test_app.h"
#include "ui/hint_display.h"
#include "ui/pictures.h"

namespace brisquel {
namespace {

using platform::Bitmap;
using platform::Point;
using platform::Rect;

// The widget paints exactly what its panel composes at the widget's size.
TEST(HintDisplay, WindowShowsTheComposedPanel) {
    test::ensureQtApp();
    CTransBmp board;
    Bitmap solid(490, 357);
    solid.fill(platform::rgb(40, 40, 200));
    board.setBitmap(solid);
    // Edges are inclusive: 589 - 100 + 1 = 490 and 406 - 50 + 1 = 357, the bitmap's size.
    const Rect boardRect{100, 50, 589, 406};
    const auto sources = [&] {
        return DisplaySources{
            .boardPicture = &board, .boardPictureRect = &boardRect, .chosenCard = [] {
                return Point{345, 228};
            }};
    };
    HintPanel panel;
    panel.setSources(sources());
    panel.setStatus("............");
    panel.setHint({11});
    HintDisplay display(panel);
    display.resize(212, 178);
    const QImage grabbed = display.grab().toImage().convertToFormat(QImage::Format_RGB32);
    test::saveArtifact(grabbed, "display_grabbed");

    HintPanel twin;
    twin.setSources(sources());
    twin.setStatus("............");
    twin.setHint({11});
    EXPECT_EQ(grabbed, toQImage(twin.compose(212, 178)));
}

}  // namespace
}  // namespace brisquel
