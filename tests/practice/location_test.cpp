/*
 * Checks that each practice screen is located by its own marks and by no other screen's. The first
 * test runs the location step by step over sample states in different framings, and expects a
 * screen's type and origin only when the searched region holds its origin mark. The other two look
 * for single marks through a WindowMatcher: foreign marks must be missing, and a screen's own
 * marks must be hit at their centres.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/host.h"
#include "practice/layout.h"
#include "practice/template_cuts.h"
#include "screen/matching.h"
#include "screen/screen_marks.h"
#include "screen_states.h"
#include "window_picture.h"

namespace brisquel::practice::testing {
namespace {

using screen::kScreenMarks;
using screen::ScreenMark;

// The practice screen a mark is drawn on.
Scene sceneOf(const ScreenMark& m) {
    const TemplatePlace* place = templatePlace(m.id);
    EXPECT_NE(place, nullptr) << m.id;
    // A failed EXPECT does not end the test, so a missing place still needs a scene to return.
    return place ? place->scene : Scene::Title;
}

// The picture whose centre is the origin of each screen.
int originMark(Scene scene) {
    // The order of kScreenMarks counts here: the first mark listed for a screen is taken as its
    // origin mark.
    for (const ScreenMark& m : kScreenMarks) {
        if (sceneOf(m) == scene) return m.id;
    }
    return 0;
}

bool found(const WindowPicture& picture, const ScreenMark& m, const Rect& region, Point& at) {
    platform::EmptyDesktop desktop;
    screen::WindowMatcher matcher(desktop);
    matcher.capture = picture.capture();
    matcher.tolerance = m.tolerance;
    // A percent of 0 asks for the exact search; a higher one is passed on to the fuzzy search.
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
            // The mark is placed relative to the screen's origin, so it is moved into window
            // coordinates before it is compared with the region.
            const Rect markInWindow = picture.fromOrigin(scene, mark);
            for (int step = 1; step <= 7; ++step) {
                SCOPED_TRACE(state.name + ", frame top " + std::to_string(framing.area.y) +
                             ", step " + std::to_string(step));
                const Rect region = picture.searchRegion(step, origin);
                // The Welcome screen is expected only at steps 2 and 7. At the other steps the
                // answer must be kNoScreen even when the region holds its mark.
                const bool searched = scene != Scene::Welcome || step == 2 || step == 7;
                const Location got = locateAt(picture, step);
                if (searched && contains(region, markInWindow)) {
                    EXPECT_EQ(got.type, screenTypeOf(scene));
                    EXPECT_EQ(got.origin, origin);
                } else {
                    EXPECT_EQ(got.type, kNoScreen);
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
        for (const ScreenMark& m : kScreenMarks) {
            if (sceneOf(m) == scene) continue;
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
    for (const ScreenMark& m : kScreenMarks) {
        const TemplatePlace* place = templatePlace(m.id);
        ASSERT_NE(place, nullptr);
        WindowPicture picture(viewFor(*place), kBareFraming);
        // The search is narrowed to the part of the area where the mark starts. The left edge
        // picks the region of step 2 or step 1, and a mark that starts in the lower half keeps
        // those columns but takes the lower rows.
        const Rect at = offset(place->rect, originOf(place->scene));
        const Rect quarter = picture.searchRegion(at.left >= kAreaWidth / 2 ? 2 : 1, {});
        const Rect region = at.top >= kAreaHeight / 2
                                ? Rect{quarter.left, kAreaHeight / 2, quarter.right, kAreaHeight}
                                : quarter;
        Point hit;
        EXPECT_EQ(m.type, screenTypeOf(place->scene)) << m.id;
        ASSERT_TRUE(found(picture, m, region, hit)) << m.id;
        // A hit is the centre, with the size halved in whole numbers: a mark from 100 to 116 is 17
        // wide and is hit at 108, one from 100 to 109 is 10 wide and is hit at 105.
        EXPECT_EQ(hit, (Point{at.left + (at.right - at.left + 1) / 2,
                              at.top + (at.bottom - at.top + 1) / 2}))
            << m.id;
    }
}

}  // namespace
}  // namespace brisquel::practice::testing
