#pragma once

namespace brisquel {

// Which screen of the game shows, as the screen reading tells them apart.
enum ScreenType : int {
    kNoScreen = 0,  // no screen of the game located
    kWelcomeScreen = 1,
    kSummaryScreen = 2,
    kLetterBoardScreen = 3,
    kRoundOverScreen = 4,
    kMainBoardScreen = 5,
    kEndBoxScreen = 6,
    kTitleScreen = 7,
    kTrophyScreen = 8,
};

// The positions of the screen status string: position k is 'X' while its button shows, and
// action code k presses it.
enum StatusPosition : int {
    kTitleButtonAt = 0,
    kWelcomeButtonAt = 1,
    kSummaryButtonAt = 2,
    kLetterBoardButtonAt = 3,
    kMainBoardUpperButtonAt = 4,
    kRoundOverButtonAt = 5,
    kTrophyButtonAt = 6,
    // The end-of-game box's play-again button: it shows with the box.
    kPlayAgainButtonAt = 7,
    // The main board's lower button, below the cards.
    kMainBoardLowerButtonAt = 8,
    // How many positions have a button to read.
    kButtonPositions = 9,
};

}  // namespace brisquel
