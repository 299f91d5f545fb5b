/*
 * Chooses the next click from a view of the game, reading the faces of cards that are still face
 * down. Screens without cards yield the centre of their button; the two boards search for a card.
 * Nothing is remembered between calls: a highlighted card in the view is what tells the main-board
 * search that a turn is half done.
 */
#include "practice/perfect_player.h"

namespace brisquel::practice {

namespace {

// Buttons come before cards, so the letter bonus is entered as soon as it is offered. A null
// result means wait, or that no card fits.
std::optional<Point> mainBoardMove(const BoardView& board, bool mismatchShowing) {
    if (board.upperButton) return buttonPoint(Scene::MainBoard, kUpperButton);
    if (board.lowerButton) return buttonPoint(Scene::MainBoard, kLowerButton);
    if (mismatchShowing) return std::nullopt;
    const auto& cells = board.cells;
    // Face-up cards are excluded, which also keeps out a matched pair that still shows.
    const auto down = [&](int i) {
        const MainCell& c = cells[static_cast<std::size_t>(i)];
        return !c.empty() && !c.faceUp;
    };
    int first = -1;
    for (int i = 0; i < kMainCells; ++i) {
        if (cells[static_cast<std::size_t>(i)].highlighted) first = i;
    }
    if (first >= 0) {
        const int face = cells[static_cast<std::size_t>(first)].face;
        int best = -1;
        for (int j = 0; j < kMainCells; ++j) {
            const int other = cells[static_cast<std::size_t>(j)].face;
            if (!down(j) || !facesMatch(face, other)) continue;
            // An exact twin replaces a wildcard found earlier, but not the reverse. With face 7
            // open, a wildcard in cell 3 and the twin in cell 20, `best` goes from 3 to 20 and
            // then stays, so the wildcard is saved.
            if (best < 0 || (other == face && cells[static_cast<std::size_t>(best)].face != face)) {
                best = j;
            }
        }
        return best >= 0 ? std::optional(mainCardPoint(best)) : std::nullopt;
    }
    // Ordinary twins first, then the special pair, then an orphaned card with a wildcard, then
    // two wildcards.
    const auto partnerDown = [&](int i, bool (*fits)(int, int)) {
        for (int j = 0; j < kMainCells; ++j) {
            if (j != i && down(j) &&
                fits(cells[static_cast<std::size_t>(i)].face,
                     cells[static_cast<std::size_t>(j)].face)) {
                return true;
            }
        }
        return false;
    };
    constexpr bool (*kSame)(int, int) = [](int a, int b) { return a == b; };
    // The special card is ruled out as the first of such a pair.
    constexpr bool (*kWithWild)(int, int) = [](int a, int b) { return a != kSpecial && isWild(b); };
    const auto firstWhere = [&](bool (*wanted)(int), bool (*fits)(int, int)) {
        for (int i = 0; i < kMainCells; ++i) {
            if (down(i) && wanted(cells[static_cast<std::size_t>(i)].face) &&
                partnerDown(i, fits)) {
                return i;
            }
        }
        return -1;
    };
    // Just the first card is chosen here; the next call finds its partner through the highlight.
    // The order matters: a wildcard spent while twins remain could leave a card without a partner.
    int choice = firstWhere(isOrdinary, kSame);
    if (choice < 0) choice = firstWhere([](int f) { return f == kSpecial; }, kSame);
    if (choice < 0) choice = firstWhere(isOrdinary, kWithWild);
    if (choice < 0) choice = firstWhere(isWild, kWithWild);
    return choice >= 0 ? std::optional(mainCardPoint(choice)) : std::nullopt;
}

std::optional<Point> letterMove(const LetterView& letters) {
    if (letters.phase == BonusPhase::Done) return buttonPoint(Scene::LetterBonus, kLetterButton);
    if (letters.phase == BonusPhase::Memorise) return std::nullopt;
    for (int i = 0; i < kLetterCells; ++i) {
        const LetterCell& c = letters.cells[static_cast<std::size_t>(i)];
        // Hearts are wanted in rank order: after three found, the search is for rank 4.
        if (!c.faceUp && c.card == PlayingCard{Suit::Hearts, letters.found + 1}) {
            return letterCardPoint(i);
        }
    }
    return std::nullopt;
}

bool mismatchShowing(const BoardView& board) {
    for (const MainCell& c : board.cells) {
        if (c.marked) return true;
    }
    return false;
}

}  // namespace

Point mainCardPoint(int cell) {
    const Point o = originOf(Scene::MainBoard);
    const Point c = mainCellOffset(cell);
    // Aims at the large motif, not the middle of the card rectangle. Cell 23 is column 3, row 2,
    // so its point is the board origin plus (150 + 20, 120 + 10).
    return {o.x + c.x + kCardMotif.x, o.y + c.y + kCardMotif.y};
}

Point letterCardPoint(int cell) {
    const Point o = originOf(Scene::LetterBonus);
    const Point c = letterCellOffset(cell);
    // The added 1 rounds up for the even width: (25 + 60 + 1) / 2 is 43, while the height gives 42
    // either way.
    return {o.x + c.x + (kLetterCard.left + kLetterCard.right + 1) / 2,
            o.y + c.y + (kLetterCard.top + kLetterCard.bottom + 1) / 2};
}

Point buttonPoint(Scene scene, const Rect& button) {
    const Point o = originOf(scene);
    // Halves are cut towards zero: kPlayButton gives (53, 0) relative to its origin.
    return {o.x + (button.left + button.right) / 2, o.y + (button.top + button.bottom) / 2};
}

std::optional<Point> perfectMove(const GameView& view) {
    switch (view.scene) {
        case Scene::Title:
            return buttonPoint(view.scene, kPlayButton);
        case Scene::Welcome:
            return buttonPoint(view.scene, kWelcomeButton);
        case Scene::MainBoard:
            return mainBoardMove(view.board, mismatchShowing(view.board));
        case Scene::LetterBonus:
            return letterMove(view.letters);
        case Scene::RoundOver:
            return buttonPoint(view.scene, kRoundOverButton);
        case Scene::Tiles:
            return buttonPoint(view.scene, kTilesButton);
        case Scene::Summary:
            return buttonPoint(view.scene, kSummaryButton);
        case Scene::Trophy:
            return buttonPoint(view.scene, kTrophyButton);
        case Scene::EndBox:
            return buttonPoint(view.scene, kPlayAgainButton);
    }
    return std::nullopt;
}

}  // namespace brisquel::practice
