#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "practice/practice_game.h"
#include "tests/control/assistant_fixture.h"

namespace brisquel {
namespace {

using practice::BonusPhase;
using practice::EventKind;
using practice::Scene;
using testing::AssistantRun;
using testing::PracticeDesktop;

constexpr int kGames = 1;
constexpr std::uint32_t kPlayLimitMs = 15 * 60'000;
// Longer than auto-play ever pauses while it plays.
constexpr std::uint32_t kStalledMs = 8000;

std::string lastEvents(const practice::PracticeGame& game) {
    const auto& events = game.events();
    std::string out;
    for (std::size_t i = events.size() > 8 ? events.size() - 8 : 0; i < events.size(); ++i)
        out += practice::toJson(events[i]) + '\n';
    return out;
}

std::string misses(const practice::PracticeGame& game) {
    std::string out;
    for (const practice::GameEvent& e : game.events()) {
        if (e.kind == EventKind::Miss) out += practice::toJson(e) + '\n';
    }
    return out;
}

// The turns of the main board so far.
int mainTurns(const practice::PracticeGame& game) {
    int turns = 0;
    for (const practice::GameEvent& e : game.events()) {
        if (e.kind == EventKind::Turn && e.scene == Scene::MainBoard) ++turns;
    }
    return turns;
}

struct MoveCase {
    const char* name;
    // True once the game is where the move should come.
    bool (*due)(const practice::PracticeGame&);
    // Moves the game on the desktop.
    void (*move)(PracticeDesktop&);
    // The move comes while the solver searches, between the reading it searches and the next.
    bool duringSearch = false;
};

void pushDown(PracticeDesktop& f) {
    f.pushGameDown(40);
}

// A board has shown for a while and nothing was pressed for longer than auto-play ever pauses
// while it plays, and the status line does not say why.
bool stalledSilently(AssistantRun& run) {
    const practice::Scene scene = run.practice.game.scene();
    if (scene != Scene::MainBoard && scene != Scene::LetterBonus) return false;
    std::uint32_t lastPress = 0;
    for (const platform::SimMouseRecord& r : run.practice.desktop.mouseRecords()) {
        if (r.flags & platform::kMouseLeftDown) lastPress = r.tick;
    }
    return run.practice.clock.tickCount() - lastPress > kStalledMs &&
           run.assistant->text(TextSlot::StatusLine) == "Playing...";
}

// The game moves while the assistant auto-plays a whole game at the default speed: every game
// finishes and no click misses, in the game or beside it.
TEST(MovingGameTest, AutoPlayFinishesGamesThatMoveMidGame) {
    const MoveCase cases[] = {
        // Mid-turn: the first card of a turn is up.
        {"pushed down on the main board",
         [](const practice::PracticeGame& g) {
             return g.scene() == Scene::MainBoard && mainTurns(g) >= 7 && mainTurns(g) % 2 == 1;
         },
         pushDown},
        // Little enough to be found again around its last place at once, while the solver
        // chooses a card at the old place.
        {"pushed down 20 pixels during a search",
         [](const practice::PracticeGame& g) {
             return g.scene() == Scene::MainBoard && mainTurns(g) >= 7;
         },
         [](PracticeDesktop& f) { f.pushGameDown(20); }, true},
        // By a whole row: the old place of the card chosen is the place of another card now.
        {"pushed down a row during a search",
         [](const practice::PracticeGame& g) {
             return g.scene() == Scene::MainBoard && mainTurns(g) >= 7;
         },
         [](PracticeDesktop& f) { f.pushGameDown(practice::kMainPitch.y); }, true},
        {"pushed down between two turns",
         [](const practice::PracticeGame& g) {
             return g.scene() == Scene::MainBoard && mainTurns(g) >= 8 && mainTurns(g) % 2 == 0;
         },
         pushDown},
        {"pushed down during the letter bonus",
         [](const practice::PracticeGame& g) {
             return g.scene() == Scene::LetterBonus && g.view().letters.phase == BonusPhase::Play &&
                    g.view().letters.found >= 2;
         },
         pushDown},
        {"pushed down while the letters show",
         [](const practice::PracticeGame& g) {
             return g.scene() == Scene::LetterBonus &&
                    g.view().letters.phase == BonusPhase::Memorise;
         },
         pushDown},
        {"window moved on the main board",
         [](const practice::PracticeGame& g) {
             return g.scene() == Scene::MainBoard && mainTurns(g) >= 7;
         },
         [](PracticeDesktop& f) {
             platform::Rect r = f.desktop.window(f.window)->rect;
             r = {r.left + 130, r.top + 90, r.right + 130, r.bottom + 90};
             f.desktop.moveWindow(f.window, r);
         }},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::uint32_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(seed);
            AssistantRun run({.seed = seed, .pairs = 6, .flipMs = 500, .memorizeMs = 2000},
                             testing::playSettings(Settings{}.playSpeed));
            PracticeDesktop& fixture = run.practice;
            EXPECT_TRUE(run.waitUntilMonitoring());
            run.assistant->toggleAutoPlay();
            bool moved = false;
            int silentStalls = 0;
            const bool finished = run.runUntil(
                [&] {
                    if (!moved && c.due(fixture.game)) {
                        if (c.duringSearch) {
                            run.whileNextSearch([&] { c.move(fixture); });
                        } else {
                            c.move(fixture);
                        }
                        moved = true;
                    }
                    if (stalledSilently(run)) ++silentStalls;
                    return fixture.game.gamesFinished() >= kGames;
                },
                kPlayLimitMs);
            EXPECT_TRUE(moved);
            EXPECT_TRUE(finished) << "after " << fixture.clock.tickCount() << " ms:\n"
                                  << lastEvents(fixture.game);
            EXPECT_EQ(fixture.game.missedClicks(), 0) << misses(fixture.game);
            EXPECT_EQ(fixture.framePresses, 0);
            EXPECT_EQ(silentStalls, 0);
            // Every letter bonus is played to its end, none runs out of time.
            for (const practice::GameEvent& e : fixture.game.events()) {
                EXPECT_FALSE(e.kind == EventKind::Bonus && e.what == "timeout")
                    << practice::toJson(e);
            }
        }
    }
}

}  // namespace
}  // namespace brisquel
