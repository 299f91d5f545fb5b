#include <span>

#include "screen/end_box.h"
#include "screen/game_screen.h"
#include "screen/matching.h"
#include "screen/template_ids.h"

namespace brisquel::screen {

namespace {

constexpr int kButtonTolerance = 25;
constexpr int kWelcomeButtonTolerance = 40;
constexpr int kWelcomeButtonPercent = 10;
constexpr int kEndBoxTolerance = 35;

// Searches the pictures in turn within the tolerance; 'X' and the centre of the first found.
char findButton(WindowHandle window, const Rect& region, std::span<const int> ids, int tolerance,
                Point& found) {
    matchTolerance = tolerance;
    char result = '.';
    for (int id : ids) {
        if (findTemplate(window, id, found, region)) {
            result = 'X';
            break;
        }
    }
    matchTolerance = 0;
    return result;
}

}  // namespace

char GameScreen::readPosition0() {
    Point hit;
    return findButton(gameWindow, regions[0], pictures::kPlayButton, kButtonTolerance, hit);
}

char GameScreen::readPosition1() {
    matchTolerance = kWelcomeButtonTolerance;
    Point hit;
    char result = '.';
    for (int id : pictures::kWelcomeButton) {
        if (findTemplateFuzzy(gameWindow, id, hit, regions[1], kWelcomeButtonPercent)) {
            regions[1] = {hit.x - 15, hit.y - 12, hit.x + 130, hit.y + 30};
            result = 'X';
            break;
        }
    }
    matchTolerance = 0;
    return result;
}

char GameScreen::readPosition2() {
    Point hit;
    const char result =
        findButton(gameWindow, regions[2], pictures::kSummaryButton, kButtonTolerance, hit);
    if (result == 'X') regions[2] = {hit.x - 20, hit.y - 13, hit.x + 101, hit.y + 12};
    return result;
}

char GameScreen::readPosition3() {
    Point hit;
    return findButton(gameWindow, regions[3], pictures::kLetterBoardButton, kButtonTolerance, hit);
}

char GameScreen::readPosition4() {
    Point hit;
    return findButton(gameWindow, regions[4], pictures::kMainBoardUpperButton, kButtonTolerance,
                      hit);
}

char GameScreen::readPosition5() {
    Point hit;
    return findButton(gameWindow, regions[5], pictures::kRoundOverButton, kButtonTolerance, hit);
}

char GameScreen::readPosition6() {
    Point hit;
    const char result =
        findButton(gameWindow, regions[6], pictures::kYellowBarButton, kButtonTolerance, hit);
    if (result == 'X') regions[6] = {hit.x - 5, hit.y - 9, hit.x + 78, hit.y + 11};
    return result;
}

char GameScreen::readPosition7() {
    regions[7] = {originX - 82, originY - 66, originX + 216, originY + 86};
    matchTolerance = kEndBoxTolerance;
    char result = '.';
    Point hit;
    for (int bar : pictures::kEndBoxBars) {
        if (!findTemplate(gameWindow, bar, hit, regions[7])) continue;
        // Only the first bar found counts; the play-again button is the band right of it.
        if (passesEndBoxChecks(gameWindow, hit)) {
            regions[7] = {hit.x + 30, hit.y - 12, hit.x + 152, hit.y + 15};
            result = 'X';
        }
        break;
    }
    matchTolerance = 0;
    return result;
}

char GameScreen::readPosition8() {
    Point hit;
    return findButton(gameWindow, regions[8], pictures::kMainBoardLowerButton, kButtonTolerance,
                      hit);
}

}  // namespace brisquel::screen
