/*
 * Builds made-up game views with fixed contents, renders them and cuts the template pictures out
 * of the frames. For each place in the layout, viewFor() starts from showcaseView() and adds a
 * pointer if the hover look is wanted; cutTemplates() then renders that view and cuts the place's
 * rectangle. No running game is involved, so changing a showcase value can change the cut
 * pictures.
 */
#include "practice/template_cuts.h"

#include "practice/renderer.h"

namespace brisquel::practice {

namespace {

void fillShowcaseBoard(BoardView& board) {
    auto& cells = board.cells;
    cells[kShowcaseBackCell] = {.face = 0};
    const int wilds[] = {kWildStar, kWildPeak, kWildFrost};
    for (int i = 0; i < 3; ++i) {
        cells[static_cast<std::size_t>(kShowcaseWildCells[i])] = {.face = wilds[i], .faceUp = true};
    }
    cells[kShowcaseSpecialCell] = {.face = kSpecial, .faceUp = true};
    cells[kShowcaseMarkedCell] = {.face = 0, .faceUp = true, .marked = true};
    cells[kShowcaseMarkedCell + 1] = {.face = 1, .faceUp = true, .marked = true};
    for (int i = kShowcaseMarkedCell + 2; i < kMainCells; ++i) {
        MainCell& c = cells[static_cast<std::size_t>(i)];
        c.face = i % kOrdinaryFaces;
        c.faceUp = i % 3 != 0;
        // Has to come last, as it resets the face and faceUp just set: cell 21 ends as a default
        // cell.
        if (i % 7 == 0) c = MainCell{};
    }
    cells[10].highlighted = true;
    cells[10].faceUp = true;
    // Set after the loop, which would otherwise make cell 59 an ordinary face-up card.
    cells[59] = {.face = kSpecial};
    board.upperButton = true;
    board.lowerButton = true;
}

void fillShowcaseLetters(LetterView& letters) {
    for (int i = 0; i < kLetterCells; ++i) {
        LetterCell& c = letters.cells[static_cast<std::size_t>(i)];
        if (i < kLetterRanks) {
            c = {{Suit::Hearts, i + 1}, true};
        } else {
            // The suit number runs from 1 to 3: cell 13 gets suit 2 and rank 2, face up because 13
            // is odd.
            c = {{static_cast<Suit>(1 + i % 3), 1 + i % kLetterRanks}, i % 2 == 1};
        }
    }
    letters.cells[kShowcaseLetterBackCell].faceUp = false;
    letters.phase = BonusPhase::Done;
    // Not counted from the cells; it agrees with heartsFound in showcaseView().
    letters.found = 7;
}

}  // namespace

GameView showcaseView(Scene scene) {
    GameView v;
    v.scene = scene;
    v.score = 1234;
    // Fits the score at one token for every 20 points: 1234 / 20 gives 61.
    v.tokens = 61;
    v.pairsFound = 12;
    v.pairsTotal = kMaxPairs;
    v.heartsFound = 7;
    v.specialMatched = true;
    v.gamesPlayed = 1;
    fillShowcaseBoard(v.board);
    fillShowcaseLetters(v.letters);
    return v;
}

GameView viewFor(const TemplatePlace& place) {
    GameView v = showcaseView(place.scene);
    if (place.look == Look::Hover) {
        const Point o = originOf(place.scene);
        // The layout's pointer is relative to the screen's origin, the view's to the whole area.
        v.pointer = Point{o.x + place.pointer.x, o.y + place.pointer.y};
    }
    return v;
}

std::vector<std::pair<int, platform::Bitmap>> cutTemplates() {
    std::vector<std::pair<int, platform::Bitmap>> out;
    platform::Bitmap frame;
    for (const TemplatePlace& place : templatePlaces()) {
        renderView(viewFor(place), frame);
        out.emplace_back(place.id, frame.cut(offset(place.rect, originOf(place.scene))));
    }
    return out;
}

}  // namespace brisquel::practice
