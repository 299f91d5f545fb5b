#include <string>

#include "app/base_template_dlg.h"
#include "app/play_state.h"

namespace brisquel {

void CBaseTemplateDlg::UpdateStats(std::string status) {
    if (status.size() > 7 && status[7] == 'X') {
        if (!m_play.gameEndArmed) return;
        m_play.gameEndArmed = false;
        // A box in the left third of the window is not a finished game of ours to count, but
        // its numbers still go into the totals.
        if (!m_gameScreen.endBoxLeft) ++m_play.gamesPlayed;
        const int won = std::max(m_gameScreen.readTokensWon(), 0);
        const int score = std::max(m_gameScreen.readScore(), 0);
        if (score > m_play.highScore) m_play.highScore = score;
        m_play.tokensTotal += won;
        SetSlotText(2, ("Games: " + std::to_string(m_play.gamesPlayed)).c_str(), true);
        SetSlotText(3, ("HiScore: " + std::to_string(m_play.highScore)).c_str(), true);
        SetSlotText(4, ("Tokens: " + std::to_string(m_play.tokensTotal)).c_str(), true);
    } else if (m_gameScreen.isGameForeground()) {
        m_play.gameEndArmed = true;
    }
}

}  // namespace brisquel
