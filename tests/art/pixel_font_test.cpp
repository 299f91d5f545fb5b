/*
 * Measures and draws strings in the pixel font and compares the measured box with the pixels that
 * really get inked. The first test finds the ink by scanning a canvas; the second pins down what
 * happens with unknown characters and empty text.
 */
#include <gtest/gtest.h>

#include "resources/art/pixel_font.h"

namespace brisquel::art {
namespace {

// Button labels are centred with textWidth: the ink must start at x and never pass the width,
// or a label would sit off centre or run into the bevel.
TEST(PixelFont, InkStaysInsideTheMeasuredBox) {
    const TextStyle styles[] = {
        {}, {.bold = true}, {.italic = true}, {.bold = true, .italic = true}};
    for (const char* text : {"Autoplay", "Stop", "Play Hint", "Show Hint", "Collapse", "Expand",
                             "DISPLAY", "STATS", "jig Wm", "i"}) {
        for (const TextStyle& style : styles) {
            SCOPED_TRACE(std::string(text) + (style.bold ? " bold" : "") +
                         (style.italic ? " italic" : ""));
            const int width = textWidth(text, style);
            // Ten spare pixels on each side of the box let ink that strays outside land on the
            // canvas, where the scan can see it.
            platform::Bitmap canvas(width + 20, kLineHeight + 20);
            canvas.fill(platform::rgb(255, 255, 255));
            drawText(canvas, 10, 10, text, 0, style);
            // The bounds start inside out, so a text that leaves no ink fails the left check.
            int left = canvas.width(), right = -1, top = canvas.height(), bottom = -1;
            for (int y = 0; y < canvas.height(); ++y) {
                for (int x = 0; x < canvas.width(); ++x) {
                    if (canvas.colorAt(x, y) != 0) continue;
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
            }
            EXPECT_EQ(left, 10);
            EXPECT_LE(right, 10 + width - 1);
            // Up to two blank columns are allowed at the right end of the box.
            EXPECT_GE(right, 10 + width - 3) << "measured box too wide";
            EXPECT_GE(top, 10);
            EXPECT_LT(bottom, 10 + kLineHeight);
        }
    }
}

TEST(PixelFont, UnknownCharactersLeaveAGapAndEmptyTextIsNothing) {
    EXPECT_EQ(textWidth("", {}), 0);
    EXPECT_EQ(textWidth("A?A", {}), textWidth("A A", {}));
    platform::Bitmap canvas(20, 12);
    canvas.fill(platform::rgb(255, 255, 255));
    const platform::Bitmap blank = canvas;
    drawText(canvas, 2, 2, "~", 0, {});
    EXPECT_TRUE(canvas == blank);
}

}  // namespace
}  // namespace brisquel::art
