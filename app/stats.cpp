#include <string>

#include "app/base_template_dlg.h"
#include "app/play_state.h"

namespace brisquel {

void CBaseTemplateDlg::UpdateStats(std::string status) {
    if (status.size() > 7 && status[7] == 'X') {
        if (!gameEndArmed) return;
        gameEndArmed = false;
        // A box in the left third of the window is not a finished game of ours to count, but
        // its numbers still go into the totals.
        if (!m_gameScreen.endBoxLeft) ++gamesPlayed;
        const int won = std::max(m_gameScreen.readTokensWon(), 0);
        const int score = std::max(m_gameScreen.readScore(), 0);
        if (score > highScore) highScore = score;
        tokensTotal += won;
        SetSlotText(2, ("Games: " + std::to_string(gamesPlayed)).c_str(), true);
        SetSlotText(3, ("HiScore: " + std::to_string(highScore)).c_str(), true);
        SetSlotText(4, ("Tokens: " + std::to_string(tokensTotal)).c_str(), true);
    } else if (m_gameScreen.isGameForeground()) {
        gameEndArmed = true;
    }
}

}  // namespace brisquel
