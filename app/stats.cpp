#include <string>

#include "app/main_window.h"
#include "app/play_state.h"

namespace brisquel {

void MainWindow::updateStats(std::string status) {
    if (status.size() > 7 && status[7] == 'X') {
        if (!play_.gameEndArmed) return;
        play_.gameEndArmed = false;
        // A box in the left third of the window is not a finished game of ours to count, but
        // its numbers still go into the totals.
        if (!gameScreen_.endBoxLeft) ++play_.gamesPlayed;
        const int won = std::max(gameScreen_.readTokensWon(), 0);
        const int score = std::max(gameScreen_.readScore(), 0);
        if (score > play_.highScore) play_.highScore = score;
        play_.tokensTotal += won;
        setSlotText(2, ("Games: " + std::to_string(play_.gamesPlayed)).c_str(), true);
        setSlotText(3, ("HiScore: " + std::to_string(play_.highScore)).c_str(), true);
        setSlotText(4, ("Tokens: " + std::to_string(play_.tokensTotal)).c_str(), true);
    } else if (gameScreen_.isGameForeground()) {
        play_.gameEndArmed = true;
    }
}

}  // namespace brisquel
