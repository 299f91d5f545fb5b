#include <algorithm>
#include <string>

#include "control/assistant.h"

namespace brisquel {

void Assistant::updateStats(const std::string& status) {
    if (status.size() > kPlayAgainButtonAt && status[kPlayAgainButtonAt] == 'X') {
        if (!play_.gameEndArmed) return;
        play_.gameEndArmed = false;
        // A box in the left third of the window is not a finished game of ours to count, but
        // its numbers still go into the totals.
        if (!gameScreen_.endBoxLeft()) ++play_.gamesPlayed;
        const int won = std::max(gameScreen_.readTokensWon(), 0);
        const int score = std::max(gameScreen_.readScore(), 0);
        if (score > play_.highScore) play_.highScore = score;
        play_.tokensTotal += won;
        show(TextSlot::Games, "Games: " + std::to_string(play_.gamesPlayed));
        show(TextSlot::HighScore, "HiScore: " + std::to_string(play_.highScore));
        show(TextSlot::Tokens, "Tokens: " + std::to_string(play_.tokensTotal));
    } else if (gameScreen_.isGameForeground()) {
        play_.gameEndArmed = true;
    }
}

}  // namespace brisquel
