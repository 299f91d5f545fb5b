/*
 * Plays a practice game on a simulated clock, with no real waiting. Each step moves time on, asks
 * perfectMove for a click and passes it to the game, and a step that logged events yields a frame.
 * One click is redirected to a card that doesn't match.
 */
#include "practice/shot_tour.h"

#include <optional>

#include "practice/perfect_player.h"

namespace brisquel::practice {

int playShotTour(const Options& options,
                 const std::function<bool(const platform::Bitmap& frame, int number,
                                          std::string_view scene)>& save) {
    PracticeGame game(options);
    platform::Bitmap frame;
    int saved = 0;
    const auto saveFrame = [&] {
        game.render(frame);
        return save(frame, saved++, sceneName(game.scene()));
    };
    if (!saveFrame()) return -1;
    std::uint32_t now = 0;
    bool mismatchShown = false;
    // The cap bounds the run if no game finishes: 100000 steps of 50 ms make 5,000,000 ms of game
    // time.
    for (int step = 0; step < 100000 && game.gamesFinished() == 0; ++step) {
        now += 50;
        game.tick(now);
        std::optional<platform::Point> move = perfectMove(game.view());
        if (game.scene() == Scene::MainBoard && !mismatchShown && move) {
            // Turn two cards that differ, to show the marks of a mismatch.
            const auto& cells = game.view().board.cells;
            int first = -1;
            for (int i = 0; i < kMainCells; ++i) {
                if (cells[static_cast<std::size_t>(i)].highlighted) first = i;
            }
            // With no highlighted card, first stays -1 and the planned click stands, so the swap
            // waits for a turn's second card.
            for (int i = 0; i < kMainCells && first >= 0; ++i) {
                const MainCell& c = cells[static_cast<std::size_t>(i)];
                if (!c.empty() && !c.faceUp &&
                    !facesMatch(c.face, cells[static_cast<std::size_t>(first)].face)) {
                    move = mainCardPoint(i);
                    mismatchShown = true;
                    break;
                }
            }
        }
        if (move) game.click(*move, now);
        // takeEvents also empties the log, so each step is judged by its own events.
        if (!game.takeEvents().empty() && !saveFrame()) return -1;
    }
    return saved;
}

}  // namespace brisquel::practice
