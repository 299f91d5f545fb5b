/*
 * Runs the rules of the practice game from clicks and clock values handed in by the caller. A
 * click first advances the clock, then goes to the handler of the current screen, which changes
 * `view_` and logs what happened. `view_` is the one picture of the game that rendering reads,
 * while `events_` gathers until it is taken. On the main board, `firstCard_`, `matched_` and
 * `mismatchSince_` carry a turn from click to click, with -1 meaning no card. A round ends once
 * the letter bonus is behind the player and no matching cards remain.
 */
#include "practice/practice_game.h"

#include <algorithm>
#include <string>
#include <utility>

#include "practice/renderer.h"

namespace brisquel::practice {

namespace {

std::string mainCardName(int face) {
    switch (face) {
        case kWildStar:
            return "star";
        case kWildPeak:
            return "peak";
        case kWildFrost:
            return "frost";
        case kSpecial:
            return "special";
        default:
            return "face-" + std::to_string(face);
    }
}

// Rank 1 is the first entry, so the queen of hearts, rank 12, becomes "QH". The letters in kSuits
// follow the numeric order of Suit.
std::string letterCardName(const PlayingCard& card) {
    static constexpr const char* kRanks[] = {"A", "2", "3", "4",  "5", "6",
                                             "7", "8", "9", "10", "J", "Q"};
    static constexpr char kSuits[] = {'H', 'D', 'S', 'C'};
    return std::string(kRanks[card.rank - 1]) + kSuits[static_cast<int>(card.suit)];
}

// The index of the cell whose card rectangle holds the point, or -1.
template <int Count>
int cellAt(Point at, Point origin, const Rect& card, Point (*cellOffset)(int)) {
    // Cards are smaller than the pitch between cells, so at most one can hold the point, and a
    // click in the gap between two cards gives -1.
    for (int i = 0; i < Count; ++i) {
        const Point cell = cellOffset(i);
        if (contains(offset(card, {origin.x + cell.x, origin.y + cell.y}), at)) return i;
    }
    return -1;
}

Point mainOffset(int i) {
    return mainCellOffset(i);
}
Point letterOffset(int i) {
    return letterCellOffset(i);
}

bool onButton(Point at, Scene scene, const Rect& button) {
    return contains(offset(button, originOf(scene)), at);
}

}  // namespace

PracticeGame::PracticeGame(const Options& options, std::uint32_t now)
    : options_(options), rng_(options.seed), now_(now) {
    // dealMainBoard uses this count to index its face list without a check, so values out of range
    // are cut here; a negative count becomes 0.
    options_.pairs = std::clamp(options_.pairs, 0, kMaxPairs);
    show(Scene::Title);
}

std::vector<GameEvent> PracticeGame::takeEvents() {
    // Leaves an empty list behind, so an event is handed out once.
    return std::exchange(events_, {});
}

void PracticeGame::render(platform::Bitmap& out) const {
    renderView(view_, out);
}

// Stamps the event with the current time and screen, so callers must log before or after changing
// the scene according to which screen the event belongs to.
void PracticeGame::log(GameEvent event) {
    event.tick = now_;
    event.scene = view_.scene;
    events_.push_back(std::move(event));
}

void PracticeGame::show(Scene scene) {
    view_.scene = scene;
    log({.kind = EventKind::Screen});
}

void PracticeGame::miss(Point at) {
    ++missedClicks_;
    log({.kind = EventKind::Miss, .at = at});
}

void PracticeGame::pressButton(const char* name, Scene next) {
    // Logged before the change, so the press carries the screen it was made on and the Screen
    // event that follows carries the new one.
    log({.kind = EventKind::Button, .what = name});
    show(next);
}

// `n` must be positive, since zero would divide by zero. The remainder lies in 0 to n - 1.
int PracticeGame::randomBelow(int n) {
    return static_cast<int>(rng_() % static_cast<unsigned>(n));
}

// Fisher-Yates with our own draws, so a seed deals the same cards with every standard library.
template <typename T>
void PracticeGame::shuffle(std::vector<T>& items) {
    // A card may be swapped with itself, hence i + 1. Lists of no or one item skip the loop and
    // use no draw.
    for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) {
        std::swap(items[static_cast<std::size_t>(i)],
                  items[static_cast<std::size_t>(randomBelow(i + 1))]);
    }
}

void PracticeGame::addScore(int points) {
    view_.score = std::min(view_.score + points, kMaxScore);
}

// Mismatched cards are timed on whatever screen is showing; the rest applies to the letter bonus.
void PracticeGame::tick(std::uint32_t now) {
    now_ = now;
    hideMismatches();
    if (view_.scene != Scene::LetterBonus) return;
    LetterView& letters = view_.letters;
    // Unsigned subtraction stays right when the millisecond counter wraps: from 0xFFFFFFF0 to 0x10
    // is 32.
    const std::uint32_t elapsed = now - bonusClock_;
    if (letters.phase == BonusPhase::Memorise) {
        // At least 1, even with no memorising time, so a share of the total can be computed
        // without dividing by zero.
        letters.msTotal = std::max<std::uint32_t>(options_.memorizeMs, 1);
        if (elapsed < options_.memorizeMs) {
            letters.msLeft = options_.memorizeMs - elapsed;
            return;
        }
        for (LetterCell& cell : letters.cells) cell.faceUp = false;
        letters.phase = BonusPhase::Play;
        // Play is timed from this tick, not from the planned end of memorising, so a late tick
        // takes nothing from the player's time.
        bonusClock_ = now;
        letters.msTotal = kBonusTimeLimitMs;
        letters.msLeft = kBonusTimeLimitMs;
        log({.kind = EventKind::Bonus, .what = "hidden", .score = view_.score});
    } else if (letters.phase == BonusPhase::Play) {
        // Reaching the limit exactly is already a timeout, so `msLeft` is at least 1 while play
        // goes on.
        if (elapsed >= kBonusTimeLimitMs) {
            endBonus("timeout");
        } else {
            letters.msLeft = kBonusTimeLimitMs - elapsed;
        }
    }
}

void PracticeGame::click(Point at, std::uint32_t now) {
    // Deadlines are settled before the click is judged. A heart clicked just as the time runs out
    // finds the bonus already over and counts as a miss.
    tick(now);
    switch (view_.scene) {
        case Scene::Title:
            if (onButton(at, Scene::Title, kPlayButton)) return pressButton("play", Scene::Welcome);
            break;
        case Scene::Welcome:
            if (onButton(at, Scene::Welcome, kWelcomeButton)) {
                // The deal comes before the change of screen, so the new board is in place when
                // its Screen event is logged.
                dealMainBoard();
                return pressButton("start", Scene::MainBoard);
            }
            break;
        case Scene::MainBoard:
            return clickMainBoard(at);
        case Scene::LetterBonus:
            return clickLetterBoard(at);
        case Scene::RoundOver:
            if (onButton(at, Scene::RoundOver, kRoundOverButton)) {
                return pressButton("next", Scene::Tiles);
            }
            break;
        case Scene::Tiles:
            if (onButton(at, Scene::Tiles, kTilesButton)) {
                return pressButton("collect", Scene::Summary);
            }
            break;
        case Scene::Summary:
            if (onButton(at, Scene::Summary, kSummaryButton)) {
                return pressButton("continue", Scene::Trophy);
            }
            break;
        case Scene::Trophy:
            if (onButton(at, Scene::Trophy, kTrophyButton)) {
                // The screen changes first so that the GameOver event is logged under the end box.
                pressButton("finish", Scene::EndBox);
                return gameOver();
            }
            break;
        case Scene::EndBox:
            if (onButton(at, Scene::EndBox, kPlayAgainButton)) {
                return pressButton("play-again", Scene::Title);
            }
            break;
    }
    // Reached when a screen's button was not hit; the two boards report their own misses.
    miss(at);
}

// --- main board ---

void PracticeGame::dealMainBoard() {
    std::vector<int> faces(kOrdinaryFaces);
    for (int i = 0; i < kOrdinaryFaces; ++i) faces[static_cast<std::size_t>(i)] = i;
    // Shuffling the face list decides which faces are in this game; the shuffle of `cards` further
    // down decides where they lie.
    shuffle(faces);
    std::vector<int> cards;
    for (int i = 0; i < options_.pairs; ++i) {
        cards.push_back(faces[static_cast<std::size_t>(i)]);
        cards.push_back(faces[static_cast<std::size_t>(i)]);
    }
    // Three wildcards and the special pair join the ordinary cards in every deal. With 20 pairs
    // that makes 40 + 5 = 45 cards.
    for (int face : {kWildStar, kWildPeak, kWildFrost, kSpecial, kSpecial}) cards.push_back(face);
    // Fills the board up with -1 for empty cells, 15 of them with 20 pairs. It would also drop
    // cards beyond the last cell, so pairs must leave room for the five extra cards.
    cards.resize(kMainCells, -1);
    shuffle(cards);

    // Also takes down both buttons left from an earlier game. The count of games played is kept.
    view_.board = {};
    for (int i = 0; i < kMainCells; ++i)
        view_.board.cells[static_cast<std::size_t>(i)].face = cards[static_cast<std::size_t>(i)];
    view_.score = 0;
    view_.tokens = 0;
    view_.pairsFound = 0;
    view_.pairsTotal = options_.pairs;
    view_.heartsFound = 0;
    view_.specialMatched = false;
    firstCard_ = -1;
    matched_[0] = matched_[1] = -1;
    bonusTaken_ = false;
}

void PracticeGame::clickMainBoard(Point at) {
    // A matched pair shows both faces until the next click, so whoever reads the board sees
    // the second card too; the rules count it as gone already.
    if (matchPending()) removeMatch();
    const BoardView& board = view_.board;
    if (board.upperButton && onButton(at, Scene::MainBoard, kUpperButton)) {
        return pressButton("round-over", Scene::RoundOver);
    }
    if (board.lowerButton && onButton(at, Scene::MainBoard, kLowerButton)) {
        // Lowered so that the same offer cannot be taken twice. A first card already turned stays
        // open and its turn goes on after the bonus.
        view_.board.lowerButton = false;
        pressButton("letter-bonus", Scene::LetterBonus);
        return startBonus();
    }
    const int cell = cellAt<kMainCells>(at, originOf(Scene::MainBoard), kCardRect, mainOffset);
    // Once the round is over only the button is left to press.
    if (board.upperButton || cell < 0) return miss(at);
    MainCell& c = view_.board.cells[static_cast<std::size_t>(cell)];
    // A card of a mismatched pair stays in play while it shows: a click takes it as a card of
    // this turn, and its partner keeps showing until its own flip time ends.
    if (c.empty() || (c.faceUp && !c.marked)) return miss(at);
    // Clearing the mark before the turn stops hideMismatches from hiding the card when its old
    // flip time ends.
    c.marked = false;
    turnMainCard(cell);
}

// The first card of a turn is just highlighted and remembered; the second settles the turn. The
// caller has refused face-up cards without a mark, so the open card cannot be paired with itself.
void PracticeGame::turnMainCard(int cell) {
    auto& cells = view_.board.cells;
    MainCell& card = cells[static_cast<std::size_t>(cell)];
    card.faceUp = true;
    log({.kind = EventKind::Turn, .cell = cell, .what = mainCardName(card.face)});
    if (firstCard_ < 0) {
        card.highlighted = true;
        firstCard_ = cell;
        return;
    }
    MainCell& first = cells[static_cast<std::size_t>(firstCard_)];
    first.highlighted = false;
    // The turn is closed before the result is known, so match and mismatch alike leave no open
    // card.
    const int a = std::exchange(firstCard_, -1);
    if (!facesMatch(first.face, card.face)) {
        first.marked = card.marked = true;
        // Times are kept per cell because one card of the pair may be taken into a new turn while
        // the other still waits to be hidden.
        mismatchSince_[static_cast<std::size_t>(a)] = now_;
        mismatchSince_[static_cast<std::size_t>(cell)] = now_;
        log({.kind = EventKind::Mismatch, .cell = a, .other = cell});
        return;
    }
    // The special pair opens the way to the letter bonus. Neither it nor a match with a wildcard
    // adds to `pairsFound`, which counts ordinary twins.
    if (first.face == kSpecial) {
        addScore(kSpecialPoints);
        view_.specialMatched = true;
        view_.board.lowerButton = true;
    } else if (isWild(first.face) || isWild(card.face)) {
        addScore(kWildPoints);
    } else {
        addScore(kPairPoints);
        ++view_.pairsFound;
    }
    // Set before checkRoundOver, which has to leave these two cells out although their cards still
    // show.
    matched_[0] = a;
    matched_[1] = cell;
    log({.kind = EventKind::Match, .cell = a, .other = cell, .score = view_.score});
    checkRoundOver();
}

// Call it just while a match is pending: with -1 in `matched_` the index would be far outside the
// board.
void PracticeGame::removeMatch() {
    for (int cell : matched_) view_.board.cells[static_cast<std::size_t>(cell)] = MainCell{};
    matched_[0] = matched_[1] = -1;
    checkRoundOver();
}

void PracticeGame::hideMismatches() {
    for (std::size_t i = 0; i < view_.board.cells.size(); ++i) {
        MainCell& c = view_.board.cells[i];
        // With a flip time of 0 the pair is hidden by the very next tick.
        if (c.marked && now_ - mismatchSince_[i] >= options_.flipMs) {
            c.faceUp = false;
            c.marked = false;
        }
    }
}

// Counts cards, not pairs: 2 after a mismatch, and 1 once either card has been taken into a new
// turn.
int PracticeGame::mismatchShowing() const {
    return static_cast<int>(std::count_if(view_.board.cells.begin(), view_.board.cells.end(),
                                          [](const MainCell& c) { return c.marked; }));
}

void PracticeGame::checkRoundOver() {
    // Before the bonus has been played the round stays open, even if no matching cards are left.
    if (!bonusTaken_) return;
    // A matched pair that still shows is already off the board for the rules.
    const auto leaving = [this](int cell) { return cell == matched_[0] || cell == matched_[1]; };
    const auto& cells = view_.board.cells;
    // Looks at each pair of cells once and stops at the first match. Cards count whether face up
    // or down, so a card open in the current turn can still keep the round going.
    for (int i = 0; i < kMainCells; ++i) {
        for (int j = i + 1; j < kMainCells; ++j) {
            const MainCell& a = cells[static_cast<std::size_t>(i)];
            const MainCell& b = cells[static_cast<std::size_t>(j)];
            if (leaving(i) || leaving(j)) continue;
            if (!a.empty() && !b.empty() && facesMatch(a.face, b.face)) return;
        }
    }
    view_.board.upperButton = true;
}

// --- letter bonus ---

void PracticeGame::startBonus() {
    std::vector<PlayingCard> others;
    for (Suit suit : {Suit::Diamonds, Suit::Spades, Suit::Clubs}) {
        for (int rank = 1; rank <= kLetterRanks; ++rank) others.push_back({suit, rank});
    }
    shuffle(others);
    // Ace to queen in three suits gives 36 cards, of which 20 are used. The 12 hearts are then
    // added in full to make 32, so the sequence can be completed in every deal.
    std::vector<PlayingCard> cards(others.begin(), others.begin() + (kLetterCells - kLetterRanks));
    for (int rank = 1; rank <= kLetterRanks; ++rank) cards.push_back({Suit::Hearts, rank});
    // Without this second shuffle the hearts would lie in order in the last cells.
    shuffle(cards);

    LetterView& letters = view_.letters;
    letters = {};
    for (int i = 0; i < kLetterCells; ++i) {
        letters.cells[static_cast<std::size_t>(i)] = {cards[static_cast<std::size_t>(i)], true};
    }
    letters.phase = BonusPhase::Memorise;
    letters.msTotal = std::max<std::uint32_t>(options_.memorizeMs, 1);
    letters.msLeft = options_.memorizeMs;
    bonusClock_ = now_;
    log({.kind = EventKind::Bonus, .what = "start", .score = view_.score});
    // With no memorising time this hides the cards at once; otherwise it just refreshes the time
    // left. The scene and `bonusClock_` must be set by now, as tick reads both.
    tick(now_);
}

void PracticeGame::clickLetterBoard(Point at) {
    LetterView& letters = view_.letters;
    if (letters.phase == BonusPhase::Done) {
        if (!onButton(at, Scene::LetterBonus, kLetterButton)) return miss(at);
        // Set before checkRoundOver, which does nothing without it. The main board may have been
        // cleared already, and then no later match would raise the round's button.
        bonusTaken_ = true;
        pressButton("back-to-board", Scene::MainBoard);
        return checkRoundOver();
    }
    const int cell =
        cellAt<kLetterCells>(at, originOf(Scene::LetterBonus), kLetterCard, letterOffset);
    // Clicks made while the cards are being memorised are misses and do not shorten that time.
    if (letters.phase != BonusPhase::Play || cell < 0) return miss(at);
    LetterCell& c = letters.cells[static_cast<std::size_t>(cell)];
    if (c.faceUp) return miss(at);
    c.faceUp = true;
    log({.kind = EventKind::Turn, .cell = cell, .what = letterCardName(c.card)});
    // After four hearts the five is expected; any other card, even a later heart, ends the bonus
    // and stays face up.
    if (c.card != PlayingCard{Suit::Hearts, letters.found + 1}) return endBonus("wrong");
    ++letters.found;
    ++view_.heartsFound;
    addScore(kHeartPoints);
    // The time limit applies to each heart separately, so a correct card starts it afresh.
    bonusClock_ = now_;
    letters.msLeft = kBonusTimeLimitMs;
    log({.kind = EventKind::Bonus, .what = "letter", .score = view_.score});
    if (letters.found == kLetterRanks) {
        // Added before endBonus so that the closing event reports the full score.
        addScore(kAllHeartsPoints);
        endBonus("complete");
    }
}

// Leaving the Play phase stops the clock in tick, so one bonus logs a single ending. From here on,
// just the button back to the board responds.
void PracticeGame::endBonus(const char* why) {
    view_.letters.phase = BonusPhase::Done;
    view_.letters.msLeft = 0;
    log({.kind = EventKind::Bonus, .what = why, .score = view_.score});
}

void PracticeGame::gameOver() {
    // Whole tokens only: the division drops the remainder of the points, and the result is capped.
    view_.tokens = std::min(view_.score / kPointsPerToken, kMaxTokens);
    ++gamesFinished_;
    view_.gamesPlayed = gamesFinished_;
    log({.kind = EventKind::GameOver, .score = view_.score, .tokens = view_.tokens});
}

}  // namespace brisquel::practice
