#include "engine/card_memory.h"
#include "screen/game_screen.h"
#include "screen/matching.h"
#include "screen/screen_marks.h"
#include "screen/search_region.h"

namespace brisquel::screen {

namespace {

// Moves every known position of a list by (dx, dy); unknown positions stay unknown.
void moveCards(CardList& cards, std::int32_t dx, std::int32_t dy) {
    for (CardCell& card : cards) {
        if (card.x == -1 && card.y == -1) continue;
        card.x += dx;
        card.y += dy;
    }
}

}  // namespace

// A page can move its game inside the browser window (a bar shown above it pushes it down), and
// a window can be resized without the game changing. What is remembered of the cards keeps its
// faces but takes the new place, so a card remembered before the move is clicked where it is now.
void GameScreen::notePlace(ScreenType type) {
    const Point origin{originX, originY};
    const bool sameScreen = type == placeType_;
    originMoved_ = sameScreen && origin != placeOrigin_;
    if (originMoved_) {
        const std::int32_t dx = origin.x - placeOrigin_.x;
        const std::int32_t dy = origin.y - placeOrigin_.y;
        moveCards(game_.boards.mainMemory, dx, dy);
        moveCards(game_.boards.letterMemory, dx, dy);
        if (lastCard_ != kNoCard) lastCard_ = {lastCard_.x + dx, lastCard_.y + dy};
    }
    placeType_ = type;
    placeOrigin_ = origin;
}

// A fresh look at the game window, right before a press: the mark of the screen read last is
// still centred on the origin of that reading. The page may have moved since the reading, and
// a press made from it would land where the element was.
bool GameScreen::stillAtOrigin() {
    const ScreenType type = game_.screenType.load();
    const Point origin{originX, originY};
    matcher.captureFrom(gameWindow);
    const Rect region = searchRegion(kAroundLastHit, 0, 0, origin);
    bool found = false;
    for (const ScreenMark& mark : kScreenMarks) {
        if (found || mark.type != type) continue;
        matcher.tolerance = mark.tolerance;
        Point hit;
        const bool seen = mark.percent > 0 ? matcher.findTemplateFuzzy(gameWindow, mark.id, hit,
                                                                       region, mark.percent)
                                           : matcher.findTemplate(gameWindow, mark.id, hit, region);
        found = seen && hit == origin;
    }
    matcher.tolerance = 0;
    return found;
}

}  // namespace brisquel::screen
