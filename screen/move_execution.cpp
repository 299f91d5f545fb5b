#include <algorithm>
#include <utility>

#include "engine/card_memory.h"
#include "engine/engine.h"
#include "screen/board_geometry.h"
#include "screen/game_screen.h"
#include "screen/mouse.h"

namespace brisquel::screen {

namespace {

constexpr std::uint32_t kRestoreDelayMs = 20;
constexpr int kLeftButton = 0;
// A game in a web page redraws a moment after it is clicked: the page passes the click on and
// the new screen has to come back and be painted. Until then the next reading may still show
// the button just pressed, and a second press would land on the next screen, where nothing is.
// So the same button is not pressed again this soon; a press that was really lost is repeated
// after this time. A press the user asked for (a played hint) is always made.
constexpr std::uint32_t kButtonRedrawMs = 1500;
// Likewise a card just clicked may still show face down; it is clicked again only after this
// time (a card of a mismatched pair can rightly be wanted again soon after).
constexpr std::uint32_t kCardRedrawMs = 1000;
// A page may take longer than that to redraw a card (a browser drawing a large scaled output on
// a busy machine), and clicking it again then lands on a card already turned. So until a reading
// has shown the card drawn otherwise than when it was clicked, the click is taken for lost only
// after this longer time. Nor is any other card clicked meanwhile: a reading from before the
// page drew the last click may show a board that is gone (a round just ended by that click).
constexpr std::uint32_t kCardLostMs = 4000;
// The same holds for a button: until a reading has shown the game drawn otherwise than when the
// button was pressed (another screen, or the same one elsewhere), the press is taken for lost
// only after this longer time.
constexpr std::uint32_t kButtonLostMs = 4000;

}  // namespace

const CardList* GameScreen::shownBoard() const {
    const ScreenType type = game_.screenType.load();
    return type == kMainBoardScreen     ? &game_.boards.mainBoard
           : type == kLetterBoardScreen ? &game_.boards.letterBoard
                                        : nullptr;
}

const CardCell* GameScreen::shownCard(Point card) const {
    const CardList* board = shownBoard();
    if (!board) return nullptr;
    const auto cell = std::find_if(board->begin(), board->end(), [&](const CardCell& r) {
        return r.x == card.x && r.y == card.y;
    });
    return cell == board->end() ? nullptr : &*cell;
}

std::vector<bool> GameScreen::shownHighlights() const {
    std::vector<bool> highlights;
    if (const CardList* board = shownBoard()) {
        for (const CardCell& cell : *board) highlights.push_back(cell.highlighted);
    }
    return highlights;
}

// A search may have been started on a reading that missed the screen, and so have chosen a card
// of a board no longer shown, or on a reading older than the turn, and so have chosen the card
// turned since, which the latest reading shows highlighted. Such a choice is not clicked: the
// next reading asks again. Any other card of the board shown may be chosen, a face-up card of the
// last mismatched pair included: the game takes it as a card of the turn while it shows.
bool GameScreen::isCardOfShownBoard(Point card) const {
    const CardCell* cell = shownCard(card);
    return cell && !cell->highlighted;
}

// The card clicked shows otherwise, or the cards of the turn do: the second card of a mismatch
// may have turned back before the next reading (the game shows a mismatch shorter than auto-play
// reads it), but the first card of that turn has lost its highlight then.
void GameScreen::noteCardRedraw() {
    if (lastCardRedrawn_ || lastCard_ == Point{-1, -1}) return;
    const CardCell* cell = shownCard(lastCard_);
    lastCardRedrawn_ =
        !cell || !(*cell == lastCardShown_) || shownHighlights() != lastClickHighlights_;
}

void GameScreen::noteButtonRedraw(const std::string& status) {
    if (lastButtonRedrawn_ || lastButtonCode_ < 0) return;
    lastButtonRedrawn_ =
        status != lastButtonStatus_ || Point{originX, originY} != lastButtonOrigin_;
}

bool GameScreen::isGameForeground() {
    return isReady() && host_.desktop.foregroundWindow() == gameWindow;
}

void GameScreen::bringGameToFront() {
    host_.desktop.setForegroundWindow(gameWindow);
}

bool GameScreen::executeActions(const std::vector<int>& codes, const AtomicPoint& chosenCard,
                                const PlayFlags& flags, const Settings& settings) {
    notePlayAsked(settings);
    stallCause_ = StallCause::NothingChosen;
    if (!isReady()) return true;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const int code = codes[i];
        // The waits between clicks are long: a button the user holds now stops the rest.
        if (mouse.isPrimaryButtonDown()) {
            stallCause_ = StallCause::ButtonHeld;
            return true;
        }
        if (!flags.autoPlayRunning) return true;
        // The end-of-game box's play-again button is pressed only when the user chose to play
        // on game after game, or asked for this one move.
        if (code == kPlayAgainButtonAt && !settings.alwaysPlayAgain && !flags.playHintMode)
            return true;
        if (!isGameForeground()) {
            stallCause_ = StallCause::NotInFront;
            return true;
        }
        stallCause_ = code == kTurnChosenCard ? turnCard(chosenCard.load(), flags)
                                              : pressButton(code, i, flags);
        if (i + 1 < codes.size()) mouse.waitPumping(playSpeedPeriodMs(settings.playSpeed));
    }
    return true;
}

StallCause GameScreen::turnCard(Point card, const PlayFlags& flags) {
    if ((card.x == -1 && card.y == -1) || (card.x == 0 && card.y == 0))
        return StallCause::NothingChosen;
    const Rect target = cardClickRect(card);
    const std::uint32_t now = host_.clock.tickCount();
    const std::uint32_t since = now - lastCardTick_;
    const bool lastClickUnseen =
        lastCard_ != Point{-1, -1} && !lastCardRedrawn_ && since < kCardLostMs;
    if (!flags.playHintMode && (lastClickUnseen || (card == lastCard_ && since < kCardRedrawMs)))
        return StallCause::WaitingForPage;
    // A card chosen on a reading from before the game last moved is not clicked: it may name
    // the place of another card now. The next reading settles it.
    if (originMoved_) return StallCause::GameMoved;
    if (!isCardOfShownBoard(card)) return StallCause::CardNotOnBoard;
    if (!mouse.isInsideWindow(gameWindow, target.left, target.top) ||
        !mouse.isInsideWindow(gameWindow, target.right, target.bottom))
        return StallCause::OutsideWindow;
    if (!stillAtOrigin()) return StallCause::GameMoved;
    const CardCell shown = *shownCard(card);
    std::vector<bool> highlights = shownHighlights();
    // A press that another window took, or that the user's hand stopped, clicked nothing.
    if (!mouse.clickRect(gameWindow, target, kLeftButton, true, kRestoreDelayMs, 0))
        return StallCause::Covered;
    lastCardShown_ = shown;
    lastClickHighlights_ = std::move(highlights);
    lastCardRedrawn_ = false;
    lastCard_ = card;
    lastCardTick_ = now;
    return notePress();
}

StallCause GameScreen::pressButton(int code, std::size_t index, const PlayFlags& flags) {
    if (code < 0 || code >= kRegionCount) return StallCause::NothingChosen;
    const Rect& target = regions[static_cast<std::size_t>(code)];
    const std::uint32_t now = host_.clock.tickCount();
    // Codes handed over together are pressed one after the other as asked.
    const std::uint32_t since = now - lastButtonTick_;
    if (!flags.playHintMode && index == 0 && code == lastButtonCode_ &&
        (since < kButtonRedrawMs || (!lastButtonRedrawn_ && since < kButtonLostMs)))
        return StallCause::WaitingForPage;
    if (!mouse.isInsideWindow(gameWindow, target.left, target.top) ||
        !mouse.isInsideWindow(gameWindow, target.right, target.bottom))
        return StallCause::OutsideWindow;
    // The first press of a list acts on the latest reading; those after it are made on the
    // screens the earlier ones brought.
    if (index == 0 && !stillAtOrigin()) return StallCause::GameMoved;
    if (!mouse.clickRect(gameWindow, target, kLeftButton, true, kRestoreDelayMs, 0))
        return StallCause::Covered;
    lastButtonStatus_ = lastStatus_;
    lastButtonOrigin_ = {originX, originY};
    lastButtonRedrawn_ = false;
    lastButtonCode_ = code;
    lastButtonTick_ = now;
    return notePress();
}

}  // namespace brisquel::screen
