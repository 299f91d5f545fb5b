/*
 * Plays the practice game through its public calls and checks its rules: dealing, matching, flip
 * times, the letter bonus, the end of a round, missed clicks and the event log. Time is passed in
 * by the tests with each tick and click, so deadlines are checked to the millisecond without
 * waiting. Tests either let the perfect player run the game through play, or open the board with
 * atMainBoard and click cards found by looking at the faces in the view. Outcomes are read from
 * the view, the counters and the events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "practice/perfect_player.h"
#include "practice/practice_game.h"

namespace brisquel::practice {
namespace {

// Keeps the order and the repeats, so a screen visited twice is listed twice.
std::vector<Scene> screensShown(const std::vector<GameEvent>& events) {
    std::vector<Scene> out;
    for (const GameEvent& e : events) {
        if (e.kind == EventKind::Screen) out.push_back(e.scene);
    }
    return out;
}

// Plays with the perfect player, 100 ms a step, until `done` holds; false after too many steps.
template <typename Done>
bool play(PracticeGame& game, std::uint32_t& now, Done done) {
    // The condition is tested before each step, so a game that already meets it is not touched.
    // The limit of 20000 steps of 100 ms allows 2000 seconds of game time.
    for (int step = 0; step < 20000 && !done(); ++step) {
        // The caller's clock moves along, so a later call or click carries on from the same time.
        now += 100;
        game.tick(now);
        // The move is chosen after the tick, from a view in which timers that ran out have taken
        // effect. When there is no move, only time passes.
        if (auto move = perfectMove(game.view())) game.click(*move, now);
    }
    // Asked again, so that a condition met by the very last step still counts.
    return done();
}

// Passes the title and welcome screens with clicks at 10 and 20 ms, so callers start their own
// times later than that.
PracticeGame atMainBoard(const Options& options) {
    PracticeGame game(options);
    game.click(buttonPoint(Scene::Title, kPlayButton), 10);
    game.click(buttonPoint(Scene::Welcome, kWelcomeButton), 20);
    return game;
}

// Gives the lowest cell that is face down and has a wanted face, or -1. Passing the first find as
// skip gives the second of a kind while both are still face down. The test is a plain function
// pointer, so a lambda given here can capture nothing.
int cellWith(const GameView& v, bool (*wanted)(int face), int skip = -1) {
    for (int i = 0; i < kMainCells; ++i) {
        const MainCell& c = v.board.cells[static_cast<std::size_t>(i)];
        if (i != skip && !c.empty() && !c.faceUp && wanted(c.face)) return i;
    }
    return -1;
}

// Two face-down ordinary cards of different faces.
std::pair<int, int> mismatchedPair(const GameView& v) {
    const int a = cellWith(v, isOrdinary);
    for (int b = 0; b < kMainCells; ++b) {
        const MainCell& c = v.board.cells[static_cast<std::size_t>(b)];
        // Only the face is compared, not whether the card is face down, so this is meant for a
        // board on which nothing has been turned yet.
        if (isOrdinary(c.face) && c.face != v.board.cells[static_cast<std::size_t>(a)].face)
            return {a, b};
    }
    return {a, -1};
}

TEST(PracticeRules, APerfectPlayerFinishesSeededGamesThroughEveryScreen) {
    // The main board stands here twice because the letter bonus returns to it before the round can
    // end.
    const std::vector<Scene> flow = {
        Scene::Title,     Scene::Welcome, Scene::MainBoard, Scene::LetterBonus, Scene::MainBoard,
        Scene::RoundOver, Scene::Tiles,   Scene::Summary,   Scene::Trophy,      Scene::EndBox};
    // The fullest board, one with no ordinary pairs at all, and two small ones must all follow the
    // same flow.
    for (int pairs : {kMaxPairs, 0, 1, 6}) {
        for (unsigned seed : {1u, 2u, 77u}) {
            SCOPED_TRACE("pairs " + std::to_string(pairs) + ", seed " + std::to_string(seed));
            PracticeGame game({.seed = seed, .pairs = pairs, .memorizeMs = 2000});
            std::uint32_t now = 0;
            // False here means that the player got stuck and the steps ran out.
            ASSERT_TRUE(play(game, now, [&] { return game.gamesFinished() == 1; }));
            EXPECT_EQ(screensShown(game.events()), flow);
            // The perfect player chooses its moves from the view, so any miss means that the view
            // and the game's handling of clicks disagree.
            EXPECT_EQ(game.missedClicks(), 0);
            const GameView& v = game.view();
            EXPECT_EQ(v.pairsFound, pairs);
            EXPECT_EQ(v.heartsFound, kLetterRanks);
            const GameEvent& over = game.events().back();
            ASSERT_EQ(over.kind, EventKind::GameOver);
            EXPECT_EQ(over.score, v.score);
            EXPECT_EQ(over.tokens, v.score / kPointsPerToken);
            // This is a lower bound, not the exact score. With 0 pairs the first term drops out
            // and the special pair and the hearts still have to be paid.
            EXPECT_GE(v.score,
                      pairs * kPairPoints + kSpecialPoints + 12 * kHeartPoints + kAllHeartsPoints);
        }
    }
}

TEST(PracticeRules, ASeedDealsTheSameGameEveryTime) {
    // Runs two whole games and returns their events as text, so comparing two logs compares every
    // field that is written out, in order. The second game is included because its deal must
    // follow from the seed as well.
    const auto log = [](unsigned seed) {
        PracticeGame game({.seed = seed, .memorizeMs = 500});
        std::uint32_t now = 0;
        play(game, now, [&] { return game.gamesFinished() == 2; });
        std::vector<std::string> lines;
        for (const GameEvent& e : game.events()) lines.push_back(toJson(e));
        return lines;
    };
    EXPECT_EQ(log(5), log(5));
    EXPECT_NE(log(5), log(6));
    // The second game of a run is dealt anew.
    const auto faces = [](const GameView& v) {
        std::vector<int> out;
        for (const MainCell& c : v.board.cells) out.push_back(c.face);
        return out;
    };
    PracticeGame game({.seed = 5, .memorizeMs = 500});
    std::uint32_t now = 0;
    play(game, now, [&] { return game.scene() == Scene::MainBoard; });
    const std::vector<int> first = faces(game.view());
    // Both conditions are needed: the main board is already showing when this starts, so the scene
    // alone would stop at once on the first deal.
    play(game, now, [&] { return game.gamesFinished() == 1 && game.scene() == Scene::MainBoard; });
    EXPECT_NE(faces(game.view()), first);
}

// A wildcard matches ordinary faces and other wildcards, whereas the special card matches only its
// own kind, not even a wildcard.
TEST(PracticeRules, WhichFacesMatch) {
    const struct {
        int a, b;
        bool match;
    } cases[] = {
        {3, 3, true},
        {3, 4, false},
        {3, kWildStar, true},
        {kWildPeak, 29, true},
        {kWildStar, kWildFrost, true},
        {kSpecial, kSpecial, true},
        {kSpecial, kWildStar, false},
        {kWildFrost, kSpecial, false},
        {kSpecial, 0, false},
    };
    for (const auto& c : cases) EXPECT_EQ(facesMatch(c.a, c.b), c.match) << c.a << " " << c.b;
}

// The second card is turned at 200 and the flip time is 1000, so the pair must still show at 1199
// and be turned back at 1200.
TEST(PracticeRules, AMismatchShowsItsMarksForTheFlipTimeThenTurnsBack) {
    PracticeGame game = atMainBoard({.seed = 3, .flipMs = 1000});
    const auto [a, b] = mismatchedPair(game.view());
    game.click(mainCardPoint(a), 100);
    // The first card of a turn is highlighted while it waits for its partner. The second click
    // replaces that with the mark of a mismatch.
    EXPECT_TRUE(game.view().board.cells[static_cast<std::size_t>(a)].highlighted);
    game.click(mainCardPoint(b), 200);
    // A reference into the game's own view, so the checks below see the state after each later
    // tick.
    const auto& cells = game.view().board.cells;
    EXPECT_FALSE(cells[static_cast<std::size_t>(a)].highlighted);
    EXPECT_TRUE(cells[static_cast<std::size_t>(a)].marked &&
                cells[static_cast<std::size_t>(b)].marked);
    game.tick(1199);
    EXPECT_TRUE(cells[static_cast<std::size_t>(b)].faceUp);
    game.tick(1200);
    EXPECT_FALSE(cells[static_cast<std::size_t>(a)].faceUp ||
                 cells[static_cast<std::size_t>(b)].faceUp);
    EXPECT_FALSE(cells[static_cast<std::size_t>(a)].marked || game.mismatchPending());
}

TEST(PracticeRules, AClickDuringAMismatchStartsANewTurnAndLeavesThePairShowing) {
    PracticeGame game = atMainBoard({.seed = 4, .flipMs = 1000});
    const auto [a, b] = mismatchedPair(game.view());
    game.click(mainCardPoint(a), 100);
    game.click(mainCardPoint(b), 200);
    // Any face will do for the third card. The showing pair cannot be chosen again, because
    // cellWith passes over cards that are face up.
    const int c = cellWith(game.view(), [](int f) { return f >= 0; });
    game.click(mainCardPoint(c), 300);
    const auto& cells = game.view().board.cells;
    EXPECT_TRUE(cells[static_cast<std::size_t>(a)].marked &&
                cells[static_cast<std::size_t>(b)].marked);
    EXPECT_TRUE(cells[static_cast<std::size_t>(c)].highlighted);
    // The first mismatch began at 200 and ends now. The card clicked at 300 belongs to the new
    // turn and has to stay up.
    game.tick(1200);
    EXPECT_FALSE(cells[static_cast<std::size_t>(a)].faceUp ||
                 cells[static_cast<std::size_t>(b)].faceUp);
    EXPECT_TRUE(cells[static_cast<std::size_t>(c)].faceUp &&
                cells[static_cast<std::size_t>(c)].highlighted);
    EXPECT_EQ(game.missedClicks(), 0);
}

// A face-down card whose face is that of the given cell.
int twinOf(const GameView& v, int cell) {
    const int face = v.board.cells[static_cast<std::size_t>(cell)].face;
    for (int i = 0; i < kMainCells; ++i) {
        const MainCell& c = v.board.cells[static_cast<std::size_t>(i)];
        // Faces must be equal, so a wildcard that would also match the card is not taken for its
        // twin.
        if (i != cell && !c.faceUp && c.face == face) return i;
    }
    return -1;
}

TEST(PracticeRules, ACardOfAShowingMismatchIsTakenAsACardOfTheTurn) {
    // A mismatch (a, b) at 200; then two clicks at 300 and 400 among a, a's twin t and a card x
    // that matches neither a nor t.
    enum Pick { A, Twin, Other };
    // Covers both places the showing card can take in the new turn, each with a matching and a
    // mismatching partner.
    const struct {
        const char* name;
        Pick first, second;
        bool matched;
    } cases[] = {
        {"a as the second card, matching", Twin, A, true},
        {"a as the first card, matching", A, Twin, true},
        {"a as the first card, not matching", A, Other, false},
        {"a as the second card, not matching", Other, A, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PracticeGame game = atMainBoard({.seed = 5, .flipMs = 1000});
        const GameView& v = game.view();
        const auto& cells = v.board.cells;
        const auto [a, b] = mismatchedPair(v);
        const int twin = twinOf(v, a);
        int other = -1;
        for (int i = 0; i < kMainCells && other < 0; ++i) {
            const int face = cells[static_cast<std::size_t>(i)].face;
            // Cell b is left out because it is already showing. A face other than that of a also
            // differs from that of its twin.
            if (i != b && isOrdinary(face) && face != cells[static_cast<std::size_t>(a)].face)
                other = i;
        }
        ASSERT_GE(twin, 0);
        ASSERT_GE(other, 0);
        game.click(mainCardPoint(a), 100);
        game.click(mainCardPoint(b), 200);
        // Indexed by Pick, so the order must stay that of the enum: a, its twin, the other card.
        const int pick[] = {a, twin, other};
        game.click(mainCardPoint(pick[c.first]), 300);
        EXPECT_TRUE(cells[static_cast<std::size_t>(pick[c.first])].highlighted);
        // When the showing card is clicked first, its mark must give way to the highlight of a new
        // turn.
        EXPECT_FALSE(cells[static_cast<std::size_t>(pick[c.first])].marked);
        game.click(mainCardPoint(pick[c.second]), 400);
        EXPECT_EQ(game.missedClicks(), 0);
        const GameEvent& last = game.events().back();
        EXPECT_EQ(last.kind, c.matched ? EventKind::Match : EventKind::Mismatch);
        EXPECT_EQ(game.matchPending(), c.matched);
        // The partner left behind turns back at the end of its own flip time; a card taken into
        // a new mismatch shows for a whole flip time from then.
        game.tick(1200);
        // The old mismatch of 200 ends at 1200 even though its other card has moved to a new turn.
        EXPECT_FALSE(cells[static_cast<std::size_t>(b)].faceUp);
        // It is still up for one of two reasons: a match waits for the next click, and a mismatch
        // made at 400 lasts until 1400.
        EXPECT_TRUE(cells[static_cast<std::size_t>(a)].faceUp);
        if (!c.matched) {
            game.tick(1400);
            EXPECT_FALSE(cells[static_cast<std::size_t>(a)].faceUp);
            EXPECT_FALSE(game.mismatchPending());
        }
    }
}

// Two face-down cards of the same ordinary face.
std::pair<int, int> matchingPair(const GameView& v) {
    const int a = cellWith(v, isOrdinary);
    for (int b = 0; b < kMainCells; ++b) {
        // As in mismatchedPair, the second card is not checked for being face down, so the board
        // must be untouched.
        if (b != a && v.board.cells[static_cast<std::size_t>(b)].face ==
                          v.board.cells[static_cast<std::size_t>(a)].face)
            return {a, b};
    }
    return {a, -1};
}

TEST(PracticeRules, AMatchedPairShowsUntilTheNextClickThenLeavesTogether) {
    PracticeGame game = atMainBoard({.seed = 6});
    const auto [a, b] = matchingPair(game.view());
    const auto& cells = game.view().board.cells;
    game.click(mainCardPoint(a), 100);
    game.click(mainCardPoint(b), 200);
    EXPECT_TRUE(cells[static_cast<std::size_t>(a)].faceUp &&
                cells[static_cast<std::size_t>(b)].faceUp);
    // A match shows neither the highlight of a waiting card nor the marks of a mismatch.
    EXPECT_FALSE(cells[static_cast<std::size_t>(a)].highlighted ||
                 cells[static_cast<std::size_t>(a)].marked);
    // A matched pair has no flip time: even after a minute without a click it must still be there.
    game.tick(60'000);
    EXPECT_TRUE(game.matchPending());
    EXPECT_TRUE(cells[static_cast<std::size_t>(b)].faceUp);

    // The next click takes the pair away and turns its card.
    const int e = cellWith(game.view(), isOrdinary);
    game.click(mainCardPoint(e), 60'100);
    EXPECT_TRUE(cells[static_cast<std::size_t>(a)].empty() &&
                cells[static_cast<std::size_t>(b)].empty());
    EXPECT_TRUE(cells[static_cast<std::size_t>(e)].highlighted);
    EXPECT_EQ(game.missedClicks(), 0);
}

TEST(PracticeRules, ClicksThatChangeNothingAreCountedAsMisses) {
    // With 20 pairs the board has empty slots, which the search below depends on, as it has no
    // bound of its own.
    PracticeGame game = atMainBoard({.seed = 2, .pairs = 20});
    const GameView& v = game.view();
    int empty = 0;
    while (!v.board.cells[static_cast<std::size_t>(empty)].empty()) ++empty;
    const int card = cellWith(v, isOrdinary);
    // Turned as the first card of a turn, this one has no partner and so stays up while it is
    // clicked again.
    game.click(mainCardPoint(card), 100);
    // The checks count from here, so they do not depend on how many misses came earlier.
    const int before = game.missedClicks();
    const Point misses[] = {
        mainCardPoint(card),                         // the card turned already
        mainCardPoint(empty),                        // an empty slot
        {5, 5},                                      // the background
        buttonPoint(Scene::MainBoard, kLowerButton)  // a button that is not showing
    };
    std::uint32_t now = 200;
    // The clicks fall at 210, 220, 230 and 240, each later than the one before.
    for (Point p : misses) game.click(p, now += 10);
    EXPECT_EQ(game.missedClicks(), before + 4);
    EXPECT_EQ(game.events().back().kind, EventKind::Miss);
    EXPECT_EQ(game.events().back().at, misses[3]);
}

// Plays to the letter bonus and waits until its cards are hidden.
PracticeGame atHiddenLetters(std::uint32_t& now) {
    PracticeGame game({.seed = 8, .memorizeMs = 3000});
    play(game, now, [&] { return game.scene() == Scene::LetterBonus; });
    // play moves its clock once a step and then clicks, so this is the time of the click that
    // opened the bonus, from which the memorising time runs.
    const std::uint32_t start = now;
    // One millisecond before the 3000 are over the cards must still show; the next tick hides
    // them. The caller's clock is left at that moment.
    game.tick(start + 2999);
    EXPECT_EQ(game.view().letters.phase, BonusPhase::Memorise);
    EXPECT_TRUE(game.view().letters.cells[0].faceUp);
    now = start + 3000;
    game.tick(now);
    EXPECT_EQ(game.view().letters.phase, BonusPhase::Play);
    return game;
}

// Finds the card whether it is face up or not, which lets a test pick cards after they are hidden.
// The result is -1 if the card is not on the board.
int letterCell(const GameView& v, PlayingCard card) {
    for (int i = 0; i < kLetterCells; ++i) {
        if (v.letters.cells[static_cast<std::size_t>(i)].card == card) return i;
    }
    return -1;
}

TEST(PracticeRules, TheLetterBonusTakesHeartsInOrderAndEndsOnAWrongCard) {
    std::uint32_t now = 0;
    PracticeGame game = atHiddenLetters(now);
    game.click(letterCardPoint(letterCell(game.view(), {Suit::Hearts, 1})), now += 100);
    game.click(letterCardPoint(letterCell(game.view(), {Suit::Hearts, 2})), now += 100);
    EXPECT_EQ(game.view().letters.found, 2);
    // After hearts 1 and 2 the next one due is 3, so 4 is a wrong card even though it is a heart.
    game.click(letterCardPoint(letterCell(game.view(), {Suit::Hearts, 4})), now += 100);
    EXPECT_EQ(game.view().letters.phase, BonusPhase::Done);
    EXPECT_EQ(game.events().back().what, "wrong");
    // The wrong card ends the bonus but does not take away the two hearts already found.
    EXPECT_EQ(game.view().heartsFound, 2);
    game.click(buttonPoint(Scene::LetterBonus, kLetterButton), now += 100);
    EXPECT_EQ(game.scene(), Scene::MainBoard);
    // The way into the bonus does not come back, so it can be played only once in a round.
    EXPECT_FALSE(game.view().board.lowerButton);
}

TEST(PracticeRules, TheLetterBonusEndsAfterFortySecondsWithoutProgress) {
    std::uint32_t now = 0;
    PracticeGame game = atHiddenLetters(now);
    // A right card starts the time limit afresh, so the deadline below is counted from this click
    // and not from the moment the cards were hidden.
    game.click(letterCardPoint(letterCell(game.view(), {Suit::Hearts, 1})), now += 5000);
    game.tick(now + kBonusTimeLimitMs - 1);
    EXPECT_EQ(game.view().letters.phase, BonusPhase::Play);
    game.tick(now + kBonusTimeLimitMs);
    EXPECT_EQ(game.view().letters.phase, BonusPhase::Done);
    EXPECT_EQ(game.events().back().what, "timeout");
    // Clicks on cards do nothing once the bonus is over.
    const int misses = game.missedClicks();
    // This would have been the right next heart, so it is only the end of the bonus that makes it
    // a miss.
    game.click(letterCardPoint(letterCell(game.view(), {Suit::Hearts, 2})),
               now + kBonusTimeLimitMs + 10);
    EXPECT_EQ(game.missedClicks(), misses + 1);
}

TEST(PracticeRules, TheRoundEndsOnlyOnceNoPairIsLeftAndTheBonusIsTaken) {
    // No ordinary pairs: three wildcards and the special pair.
    PracticeGame game = atMainBoard({.seed = 12, .pairs = 0, .memorizeMs = 0});
    const auto special = [](int f) { return f == kSpecial; };
    const int s1 = cellWith(game.view(), special);
    // Both special cards are still face down here, so the first has to be skipped to get the
    // second.
    const int s2 = cellWith(game.view(), special, s1);
    game.click(mainCardPoint(s1), 100);
    game.click(mainCardPoint(s2), 200);
    // Finding the special pair is what brings up the button to the letter bonus.
    EXPECT_TRUE(game.view().board.lowerButton);
    const int w1 = cellWith(game.view(), isWild);
    const int w2 = cellWith(game.view(), isWild, w1);
    game.click(mainCardPoint(w1), 300);
    game.click(mainCardPoint(w2), 400);
    // Two of the three wildcards are matched and the last has no partner, but the round cannot end
    // while the bonus is still to be taken.
    EXPECT_FALSE(game.view().board.upperButton);
    game.click(buttonPoint(Scene::MainBoard, kLowerButton), 500);
    ASSERT_EQ(game.scene(), Scene::LetterBonus);
    game.tick(600);
    // A spade is wrong as the first card, so the bonus ends at once without a heart. It still
    // counts as taken.
    game.click(letterCardPoint(letterCell(game.view(), {Suit::Spades, 3})), 700);
    game.click(buttonPoint(Scene::LetterBonus, kLetterButton), 800);
    EXPECT_TRUE(game.view().board.upperButton);
    // Turning the last wildcard leads nowhere, as nothing is left to match it. The round waits for
    // the upper button.
    game.click(mainCardPoint(cellWith(game.view(), isWild)), 900);
    EXPECT_EQ(game.scene(), Scene::MainBoard);
    game.click(buttonPoint(Scene::MainBoard, kUpperButton), 1000);
    EXPECT_EQ(game.scene(), Scene::RoundOver);
}

TEST(PracticeRules, EventsAreOneJsonLineEach) {
    // Each row names the fields that its kind of event writes. A turn puts its text under "card",
    // a match joins its two cells in one list, a miss keeps the sign of its point, and the largest
    // 32-bit tick must not come out negative.
    const struct {
        GameEvent event;
        const char* json;
    } cases[] = {
        {{.kind = EventKind::Screen, .tick = 5, .scene = Scene::MainBoard},
         R"({"event":"screen","tick":5,"screen":"main-board","type":5})"},
        {{.kind = EventKind::Turn,
          .tick = 9,
          .scene = Scene::LetterBonus,
          .cell = 3,
          .what = "10H"},
         R"({"event":"turn","tick":9,"screen":"letter-bonus","cell":3,"card":"10H"})"},
        {{.kind = EventKind::Match,
          .tick = 1,
          .scene = Scene::MainBoard,
          .cell = 2,
          .other = 40,
          .score = 100},
         R"({"event":"match","tick":1,"screen":"main-board","cells":[2,40],"score":100})"},
        {{.kind = EventKind::Miss, .tick = 2, .scene = Scene::Title, .at = {-3, 7}},
         R"({"event":"miss","tick":2,"screen":"title","x":-3,"y":7})"},
        {{.kind = EventKind::GameOver,
          .tick = 4294967295u,
          .scene = Scene::EndBox,
          .score = 3910,
          .tokens = 195},
         R"({"event":"game-over","tick":4294967295,"screen":"end-box","score":3910,"tokens":195})"},
    };
    // The text is compared as a whole, so the order of the keys and the lack of blanks are part of
    // the format.
    for (const auto& c : cases) EXPECT_EQ(toJson(c.event), c.json);
}

}  // namespace
}  // namespace brisquel::practice
