/*
 * Turns a GameView into a finished picture. renderView gets the bitmap to the area's size, wraps
 * it in a Canvas and hands it to the drawing function of the view's scene. The other functions are
 * tools for those scenes: a hover test, two framed shapes and a maker of background pictures.
 */
#include "practice/renderer.h"

#include "practice/scenes.h"

namespace brisquel::practice {

// Buttons are stored relative to their scene's origin but the pointer is in area coordinates, so
// the button is shifted before the test.
bool hovered(const GameView& v, const Rect& button) {
    return v.pointer.has_value() && contains(offset(button, originOf(v.scene)), *v.pointer);
}

void goldSquare(Canvas& c, Point at, const GoldLook& look) {
    const Rect r = centredOn(at, kTileSize, kTileSize);
    c.fill(r, look.body);
    c.bevel(r, look.light, look.dark, 2);
}

// The second shape covers all but a 2-pixel rim of the first. Its radius shrinks along with it, 10
// to 8 for example, and stops at 0.
void panel(Canvas& c, const Rect& r, int radius, ColorRef edge, ColorRef inside) {
    c.roundRect(r, radius, edge);
    c.roundRect(inset(r, 2), radius > 2 ? radius - 2 : 0, inside);
}

platform::Bitmap backgroundLayer(ColorRef top, ColorRef bottom,
                                 const std::function<void(Canvas&)>& paint) {
    platform::Bitmap layer(kAreaWidth, kAreaHeight);
    Canvas c(layer);
    c.verticalGradient(kWholeArea, top, bottom);
    paint(c);
    return layer;
}

void renderView(const GameView& view, platform::Bitmap& out) {
    // A bitmap of the right size keeps its old pixels, so a scene has to paint the whole area
    // itself.
    if (out.width() != kAreaWidth || out.height() != kAreaHeight) {
        out = platform::Bitmap(kAreaWidth, kAreaHeight);
    }
    Canvas c(out);
    switch (view.scene) {
        case Scene::Title:
            return drawTitle(c, view);
        case Scene::Welcome:
            return drawWelcome(c, view);
        case Scene::MainBoard:
            return drawMainBoard(c, view);
        case Scene::LetterBonus:
            return drawLetterBonus(c, view);
        case Scene::RoundOver:
            return drawRoundOver(c, view);
        case Scene::Tiles:
            return drawTiles(c, view);
        case Scene::Summary:
            return drawSummary(c, view);
        case Scene::Trophy:
            return drawTrophy(c, view);
        case Scene::EndBox:
            return drawEndBox(c, view);
    }
}

}  // namespace brisquel::practice
