#include "window_picture.h"

#include "practice/renderer.h"
#include "screen/matching.h"
#include "screen/search_region.h"

namespace brisquel::practice::testing {

namespace {

using screen::countColourInRegion;
using screen::findTemplate;
using screen::findTemplateFuzzy;

// The dark band and the orange patch of the end-of-game box next to a bar found at (x, y).
bool endBoxColours(Point at) {
    const int x = at.x, y = at.y;
    const Rect band{x + 35, y - 8, x + 140, y + 10};
    const bool dark = countColourInRegion(kGameWindow, 0x212121, band, 5) >= 50 ||
                      countColourInRegion(kGameWindow, 0x000000, band, 5) >= 50;
    const bool orange =
        countColourInRegion(kGameWindow, 0x0096FF, {x + 20, y + 12, x + 30, y + 28}, 35) >= 10 ||
        countColourInRegion(kGameWindow, 0x0096FF, {x + 20, y - 23, x + 30, y - 7}, 35) >= 10;
    return dark && orange;
}

bool goldTilePattern(Point at) {
    const int x = at.x, y = at.y;
    Point ignored;
    return findTemplate(kGameWindow, 995, ignored, {x + 244, y - 11, x + 267, y + 11}) &&
           findTemplate(kGameWindow, 995, ignored, {x + 241, y + 17, x + 267, y + 41}) &&
           findTemplate(kGameWindow, 995, ignored, {x + 68, y + 6, x + 93, y + 28}) &&
           !findTemplate(kGameWindow, 995, ignored, {x + 93, y + 3, x + 116, y + 30});
}

Location search(const Rect& region, int step, Scene scene) {
    Point at;
    switch (scene) {
        case Scene::EndBox:
            screen::matchTolerance = 35;
            for (int id : {998, 997, 996}) {
                if (findTemplate(kGameWindow, id, at, region)) {
                    return endBoxColours(at) ? Location{6, at} : Location{};
                }
            }
            return {};
        case Scene::Welcome:
            screen::matchTolerance = 70;
            if ((step == 2 || step == 7) && (findTemplateFuzzy(kGameWindow, 989, at, region, 10) ||
                                             findTemplateFuzzy(kGameWindow, 990, at, region, 15))) {
                return {1, at};
            }
            return {};
        case Scene::Tiles:
            screen::matchTolerance = 25;
            if (findTemplate(kGameWindow, 995, at, region) && goldTilePattern(at)) return {1, at};
            return {};
        default:
            break;
    }
    screen::matchTolerance = 25;
    const std::pair<int, Scene> marks[] = {{991, Scene::Summary},   {207, Scene::LetterBonus},
                                           {176, Scene::RoundOver}, {157, Scene::MainBoard},
                                           {171, Scene::Title},     {173, Scene::Trophy},
                                           {174, Scene::Trophy}};
    for (const auto& [id, of] : marks) {
        if (of == scene && findTemplate(kGameWindow, id, at, region))
            return {screenTypeOf(scene), at};
    }
    return {};
}

}  // namespace

WindowPicture::WindowPicture(const GameView& view, const Framing& framing) : framing_(framing) {
    Bitmap area;
    renderView(view, area);
    Bitmap capture(framing.window.width + 1, framing.window.height + 1);
    capture.fillRect({0, 0, framing.window.width - 1, framing.window.height - 1}, 0x5A5048);
    capture.blit(area, framing.area.x, framing.area.y);
    screen::windowCapture = std::move(capture);
}

Rect WindowPicture::searchRegion(int step, Point lastHit) const {
    return screen::searchRegion(step, framing_.window.width, framing_.window.height, lastHit);
}

Location locateIn(const Rect& region, int step, Scene scene) {
    const Location found = search(region, step, scene);
    screen::matchTolerance = 0;
    return found;
}

}  // namespace brisquel::practice::testing
