#pragma once

#include <array>

#include "engine/screens.h"
#include "screen/template_ids.h"

namespace brisquel::screen {

// The colour tolerances and fuzziness of the template searches, shared by the location of the
// game area and the reading of its buttons.
// The end-of-game box's bars, both when they mark the box and when the play-again button is read.
inline constexpr int kEndBoxTolerance = 35;
// The welcome screen's gem, searched fuzzily at these percentages.
inline constexpr int kWelcomeGemTolerance = 70;
inline constexpr int kWelcomeGemPercent = 10;
inline constexpr int kWelcomeGemAltPercent = 15;
// Every other picture that marks a screen.
inline constexpr int kMarkTolerance = 25;
// The buttons read on a located screen.
inline constexpr int kButtonTolerance = 25;
inline constexpr int kWelcomeButtonTolerance = 40;
inline constexpr int kWelcomeButtonPercent = 10;

// What a mark needs besides being found to tell its screen.
enum class MarkCheck {
    None,
    // The box's colours beside the bar. The first bar found decides: when the colours are not
    // there, the other bars are not searched.
    EndBox,
    // Searched only where the gem lies in a browser's window (the top-right quarter and around
    // the last hit), or anywhere in a whole monitor's picture.
    WelcomeGem,
    // The gold square of the second welcome look comes with three companions, and not a fourth.
    GoldSquareCompanions,
};

// A picture that marks a screen: found, and confirmed by its check, it tells the screen type,
// and its centre is the game area's origin.
struct ScreenMark {
    int id;
    int tolerance;
    int percent;  // 0: exact search
    ScreenType type;
    MarkCheck check = MarkCheck::None;
};

// The marks in the order the location searches them; the first confirmed one wins.
inline constexpr std::array<ScreenMark, 13> kScreenMarks = {{
    {pictures::kEndBoxBars[0], kEndBoxTolerance, 0, kEndBoxScreen, MarkCheck::EndBox},
    {pictures::kEndBoxBars[1], kEndBoxTolerance, 0, kEndBoxScreen, MarkCheck::EndBox},
    {pictures::kEndBoxBars[2], kEndBoxTolerance, 0, kEndBoxScreen, MarkCheck::EndBox},
    {pictures::kGlossyFragment, kWelcomeGemTolerance, kWelcomeGemPercent, kWelcomeScreen,
     MarkCheck::WelcomeGem},
    {pictures::kGlossyFragmentAlt, kWelcomeGemTolerance, kWelcomeGemAltPercent, kWelcomeScreen,
     MarkCheck::WelcomeGem},
    {pictures::kGoldSquare, kMarkTolerance, 0, kWelcomeScreen, MarkCheck::GoldSquareCompanions},
    {pictures::kPanelCorner, kMarkTolerance, 0, kSummaryScreen},
    {pictures::kLetterBoardCorner, kMarkTolerance, 0, kLetterBoardScreen},
    {pictures::kRoundOverBand, kMarkTolerance, 0, kRoundOverScreen},
    {pictures::kMainBoardCorner, kMarkTolerance, 0, kMainBoardScreen},
    {pictures::kTitleOval, kMarkTolerance, 0, kTitleScreen},
    {pictures::kYellowBar, kMarkTolerance, 0, kTrophyScreen},
    {pictures::kYellowBarHover, kMarkTolerance, 0, kTrophyScreen},
}};

}  // namespace brisquel::screen
