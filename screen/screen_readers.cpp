#include <array>
#include <optional>
#include <span>

#include "screen/end_box.h"
#include "screen/game_screen.h"
#include "screen/matching.h"
#include "screen/screen_marks.h"
#include "screen/template_ids.h"

namespace brisquel::screen {

namespace {

// How the element of regions[k] is read: its pictures, searched in turn within the tolerance
// (fuzzily when `percent` is set) until one is found, and the rectangle around the hit that the
// region narrows to once it was found (offsets from the hit's centre).
struct ElementReading {
    std::span<const int> ids;
    int tolerance = kButtonTolerance;
    int percent = 0;
    std::optional<Rect> narrowed{};
    // The end-of-game box: searched around the origin, and only the first bar found counts, when
    // the box's colours show beside it.
    bool endBox = false;
};

// By status position.
const std::array<ElementReading, kButtonPositions> kElementReadings = {{
    {.ids = pictures::kPlayButton},
    {.ids = pictures::kWelcomeButton,
     .tolerance = kWelcomeButtonTolerance,
     .percent = kWelcomeButtonPercent,
     .narrowed = Rect{-15, -12, 130, 30}},
    {.ids = pictures::kSummaryButton, .narrowed = Rect{-20, -13, 101, 12}},
    {.ids = pictures::kLetterBoardButton},
    {.ids = pictures::kMainBoardUpperButton},
    {.ids = pictures::kRoundOverButton},
    {.ids = pictures::kYellowBarButton, .narrowed = Rect{-5, -9, 78, 11}},
    // The play-again button is the band right of the bar.
    {.ids = pictures::kEndBoxBars,
     .tolerance = kEndBoxTolerance,
     .narrowed = Rect{30, -12, 152, 15},
     .endBox = true},
    {.ids = pictures::kMainBoardLowerButton},
}};

}  // namespace

char GameScreen::readElement(int k) {
    const ElementReading& reading = kElementReadings[static_cast<std::size_t>(k)];
    Rect& region = regions[static_cast<std::size_t>(k)];
    if (reading.endBox) region = {originX - 82, originY - 66, originX + 216, originY + 86};
    matcher.tolerance = reading.tolerance;
    char result = '.';
    Point hit;
    for (int id : reading.ids) {
        const bool found = reading.percent > 0 ? matcher.findTemplateFuzzy(gameWindow, id, hit,
                                                                           region, reading.percent)
                                               : matcher.findTemplate(gameWindow, id, hit, region);
        if (!found) continue;
        if (!reading.endBox || passesEndBoxChecks(matcher, gameWindow, hit, reading.tolerance)) {
            if (reading.narrowed) {
                const Rect& n = *reading.narrowed;
                region = {hit.x + n.left, hit.y + n.top, hit.x + n.right, hit.y + n.bottom};
            }
            result = 'X';
        }
        break;
    }
    matcher.tolerance = 0;
    return result;
}

}  // namespace brisquel::screen
