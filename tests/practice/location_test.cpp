#include <gtest/gtest.h>

#include <vector>

#include "practice/layout.h"
#include "practice/template_cuts.h"
#include "screen/matching.h"
#include "screen/template_ids.h"
#include "screen_states.h"
#include "window_picture.h"

namespace brisquel::practice::testing {
namespace {

// The pictures that mark screens, with the tolerance and fuzziness the location searches them
// with.
struct Mark {
    int id;
    int tolerance;
    int percent;  // 0: exact search
    Scene scene;
};
namespace ids = screen::pictures;
constexpr Mark kMarks[] = {
    {ids::kEndBoxBars[0], 35, 0, Scene::EndBox},
    {ids::kEndBoxBars[1], 35, 0, Scene::EndBox},
    {ids::kEndBoxBars[2], 35, 0, Scene::EndBox},
    {ids::kGlossyFragment, 70, 10, Scene::Welcome},
    {ids::kGlossyFragmentAlt, 70, 15, Scene::Welcome},
    {ids::kGoldSquare, 25, 0, Scene::Tiles},
    {ids::kPanelCorner, 25, 0, Scene::Summary},
    {ids::kLetterBoardCorner, 25, 0, Scene::LetterBonus},
    {ids::kRoundOverBand, 25, 0, Scene::RoundOver},
    {ids::kMainBoardCorner, 25, 0, Scene::MainBoard},
    {ids::kTitleOval, 25, 0, Scene::Title},
    {ids::kYellowBar, 25, 0, Scene::Trophy},
    {ids::kYellowBarHover, 25, 0, Scene::Trophy},
};

// The picture whose centre is the origin of each screen.
int originMark(Scene scene) {
    for (const Mark& m : kMarks) {
        if (m.scene == scene) return m.id;
    }
    return 0;
}

bool found(const WindowPicture& picture, const Mark& m, const Rect& region, Point& at) {
    screen::WindowMatcher matcher;
    matcher.capture = picture.capture();
    matcher.tolerance = m.tolerance;
    return m.percent > 0 ? matcher.findTemplateFuzzy(kGameWindow, m.id, at, region, m.percent)
                         : matcher.findTemplate(kGameWindow, m.id, at, region);
}

TEST(PracticeLocation, EachScreenIsLocatedAtItsOriginFromEveryRegionThatHoldsIt) {
    for (const NamedView& state : screenStates()) {
        const Scene scene = state.view.scene;
        const Rect mark = templatePlace(originMark(scene))->rect;
        for (const Framing& framing : kFramings) {
            WindowPicture picture(state.view, framing);
            const Point origin = picture.originInWindow(scene);
            const Rect markInWindow = picture.fromOrigin(scene, mark);
            for (int step = 1; step <= 7; ++step) {
                SCOPED_TRACE(state.name + ", frame top " + std::to_string(framing.area.y) +
                             ", step " + std::to_string(step));
                const Rect region = picture.searchRegion(step, origin);
                const bool searched = scene != Scene::Welcome || step == 2 || step == 7;
                const Location got = locateAt(picture, step);
                if (searched && contains(region, markInWindow)) {
                    EXPECT_EQ(got.type, screenTypeOf(scene));
                    EXPECT_EQ(got.origin, origin);
                } else {
                    EXPECT_EQ(got.type, 0);
                }
            }
        }
    }
}

// The exact marks are looked for anywhere, the fuzzy ones where the location searches them: in
// the top-right quarter and around the last origin. A window frame only adds plain pixels, so
// the bare game area stands for every framing.
TEST(PracticeLocation, NoScreenShowsAnotherScreensMark) {
    for (const NamedView& state : screenStates()) {
        const Scene scene = state.view.scene;
        WindowPicture picture(state.view, kBareFraming);
        const Point origin = picture.originInWindow(scene);
        for (const Mark& m : kMarks) {
            if (m.scene == scene) continue;
            const std::vector<Rect> regions =
                m.percent > 0 ? std::vector<Rect>{picture.searchRegion(2, origin),
                                                  picture.searchRegion(7, origin)}
                              : std::vector<Rect>{{0, 0, kAreaWidth, kAreaHeight}};
            for (const Rect& region : regions) {
                Point at;
                EXPECT_FALSE(found(picture, m, region, at))
                    << state.name << " shows " << m.id << " at " << at.x << "," << at.y;
            }
        }
    }
}

TEST(PracticeLocation, EveryMarkOfAScreenIsFoundAtItsPlace) {
    for (const Mark& m : kMarks) {
        const TemplatePlace* place = templatePlace(m.id);
        ASSERT_NE(place, nullptr);
        WindowPicture picture(viewFor(*place), kBareFraming);
        const Rect at = offset(place->rect, originOf(place->scene));
        const Rect quarter = picture.searchRegion(at.left >= kAreaWidth / 2 ? 2 : 1, {});
        const Rect region = at.top >= kAreaHeight / 2
                                ? Rect{quarter.left, kAreaHeight / 2, quarter.right, kAreaHeight}
                                : quarter;
        Point hit;
        ASSERT_TRUE(found(picture, m, region, hit)) << m.id;
        EXPECT_EQ(hit, (Point{at.left + (at.right - at.left + 1) / 2,
                              at.top + (at.bottom - at.top + 1) / 2}))
            << m.id;
    }
}

}  // namespace
}  // namespace brisquel::practice::testing
