#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/card_memory.h"
#include "engine/engine.h"
#include "engine/game_state.h"
#include "imaging/text_recog.h"
#include "imaging/trans_bmp.h"
#include "platform/desktop.h"
#include "platform/geometry.h"
#include "platform/host.h"
#include "screen/matching.h"
#include "screen/mouse.h"
#include "settings/settings.h"

namespace brisquel::screen {

using platform::Point;
using platform::Rect;
using platform::WindowHandle;

// Positions of the screen status string; k stands for the element clicked inside regions[k].
inline constexpr int kStatusLength = 12;
inline constexpr int kRegionCount = 12;
// Twelve '.': every screen status string starts as a copy of it.
extern const std::string statusTemplate;

// The flags of the play loop that the clicking of moves reads. They belong to the play loop; the
// moves are clicked while it waits, so they are read through a reference that sees it stop.
struct PlayFlags {
    bool autoPlayRunning = false;
    // A played hint runs as a short auto-play.
    bool playHintMode = false;
};

// Why the last moves asked for were not played.
enum class StallCause {
    None,
    NothingChosen,   // no card or button was asked for
    WaitingForPage,  // the page has not yet shown the last click
    GameMoved,       // the game moved since the reading the move was chosen on
    CardNotOnBoard,  // the card chosen is no card of the board shown that can be turned
    OutsideWindow,   // the place to click lies outside the game window
    NotInFront,      // another window is the foreground window
    Covered,         // another window lies over the place, or the game window closed
    ButtonHeld,      // the user holds the mouse button
};

// What the display panel shows of the game: the board area of the last board read and where
// it was cut (window coordinates, inclusive), and per status position k the element of
// regions[k] as it looked the first time it was seen.
struct ScreenPictures {
    CTransBmp board;
    Rect boardRect{};
    std::array<CTransBmp, kRegionCount> regions{};
};

// Finds the game window, tells which screen of the game shows, reads its buttons and boards,
// and clicks the moves. Everything runs on the user-interface thread. Positions are window
// coordinates: offsets from the game window's outer top-left corner. What it reads goes into
// the game state it was given, which outlives it; several instances can live side by side. It
// reads and clicks through the host it was given, whose desktop, clock and pump outlive it.
class GameScreen {
  public:
    GameScreen(GameState& game, const platform::Host& host);
    virtual ~GameScreen();
    GameScreen(const GameScreen&) = delete;
    GameScreen& operator=(const GameScreen&) = delete;

    // --- window and game area ---
    // Takes the locked window while it shows, else the frontmost candidate; confirms and locks
    // the window once the area was located in it.
    bool findGameWindow();
    // One location attempt: true when a screen of the game was recognised.
    bool locateGameArea();
    void computeRegions();
    bool hasGameWindow() const { return gameWindow != platform::kNoWindow; }
    bool isReady() const { return hasGameWindow() && originX != 0 && originY != 0; }

    // --- screen status ---
    // One full reading: twelve '.' or 'X', 'X' where the element of regions[k] shows.
    std::string readScreenStatus();
    // Reads the element of regions[k] (k below kButtonPositions): 'X' where it shows, else '.'.
    char readElement(int k);
    void storeBoardPicture(const Rect& rect);
    void cacheRegionPictures(const std::string& status);

    // --- boards ---
    void readMainBoard();
    void readLetterBoard();
    char classifyMainCell(const Rect& symbolRect);
    char classifyLetterCell(const Rect& cellRect);
    bool hasEdgeMark(const Rect& edgeRect);

    // --- moves ---
    bool isGameForeground();
    void bringGameToFront();
    // Clicks the action codes in order while auto-play runs and the game is in front. The card
    // of kTurnChosenCard is the solver's `chosenCard` as it stands when that code's turn comes.
    // The pause between two clicks follows the play speed of `settings`, and the play-again
    // button is pressed only when they say to play again.
    bool executeActions(const std::vector<int>& codes, const AtomicPoint& chosenCard,
                        const PlayFlags& flags, const Settings& settings);
    // Why auto-play has pressed nothing for several seconds while a board shows, in a few words
    // for the status line; empty while it plays, or when no board shows.
    std::string_view stallReason();

    // --- numbers of the end-of-game box ---
    std::int32_t readTokensWon();
    std::int32_t readScore();

    GameState& game() { return game_; }
    const GameState& game() const { return game_; }
    const platform::Host& host() const { return host_; }

    // The program's own main window, kNoWindow when none; the game-window search skips it.
    WindowHandle ownWindow() const { return ownWindow_; }
    void setOwnWindow(WindowHandle window) { ownWindow_ = window; }
    // The game window once confirmed by what shows at the origin; kept while it shows.
    WindowHandle lockedWindow() const { return lockedWindow_; }
    // The game area was located on the last attempt.
    bool areaLocated() const { return areaLocated_; }
    // Which search region the next attempt uses, 1 to 7; a new value starts the cycle there.
    int scanStep() const { return scanStep_; }
    void setScanStep(int step) { scanStep_ = step; }
    // The centre of the last template found by a location attempt.
    Point lastHit() const { return lastHit_; }
    // A zoom reset is due for a newly found game window.
    bool zoomResetPending() const { return zoomResetPending_; }
    // The zoom reset found no zoom of the game's browser that draws the page pixel for pixel at
    // the desktop's scale: the game cannot be read until the user changes the scale.
    bool noOneToOneZoom() const { return noOneToOneZoom_; }
    // The end-of-game box was found in the left third of the window.
    bool endBoxLeft() const { return endBoxLeft_; }

    WindowHandle gameWindow = platform::kNoWindow;
    WindowMatcher matcher;
    // Clicks the moves; the program seeds it once at start.
    Mouse mouse;
    ScreenPictures pictures;
    TextRecog recog;
    std::int32_t originX = 0;
    std::int32_t originY = 0;
    std::array<Rect, kRegionCount> regions{};

  private:
    // The board shown (main or letter), null when none; its cell at a card's centre, null when
    // none; which of its cells are highlighted.
    const CardList* shownBoard() const;
    const CardCell* shownCard(Point card) const;
    std::vector<bool> shownHighlights() const;
    bool isCardOfShownBoard(Point card) const;
    // Notes whether the latest reading shows the card last clicked drawn otherwise than when it
    // was clicked, which tells that the page has redrawn it since.
    void noteCardRedraw();
    // Notes whether the latest reading shows the game drawn otherwise than when the last button
    // was pressed, which tells that the press took effect.
    void noteButtonRedraw(const std::string& status);
    void resetZoomIfDue(const platform::WindowInfo& window);
    // One card or button of executeActions: pressed (None), or why not.
    StallCause turnCard(Point card, const PlayFlags& flags);
    StallCause pressButton(int code, std::size_t index, const PlayFlags& flags);
    // Auto-play asked for moves now, at the speed of `settings`; a press was made (None).
    void notePlayAsked(const Settings& settings);
    StallCause notePress();
    // Notes where a location attempt found the screen of `type`; when the same screen shows
    // elsewhere than at the last attempt that found it, the remembered cards move with it.
    void notePlace(ScreenType type);
    // Whether the game window still shows the mark of the screen read last at that reading's
    // origin (a fresh capture).
    bool stillAtOrigin();
    // Walks the marks of the screens in the game window's capture: the type of the first one
    // found and confirmed, kNoScreen when none is.
    ScreenType classifyScreen(std::int32_t width, std::int32_t height, bool wholeMonitor);
    bool hasGoldSquareCompanions(Point square);

    GameState& game_;
    platform::Host host_;
    WindowHandle ownWindow_ = platform::kNoWindow;
    WindowHandle lockedWindow_ = platform::kNoWindow;
    bool areaLocated_ = false;
    int scanStep_ = 0;
    Point lastHit_{};
    bool zoomResetPending_ = false;
    bool noOneToOneZoom_ = false;
    bool endBoxLeft_ = false;
    WindowHandle lastWindow_ = platform::kNoWindow;
    Rect lastWindowRect_{};
    std::uint32_t zoomTimerStart_ = 0;
    // The status of the last full reading, returned again while the mouse button is held.
    std::string lastStatus_;
    // The last game button pressed (a status position, -1 for none) and when; the last card
    // clicked and when.
    int lastButtonCode_ = -1;
    std::uint32_t lastButtonTick_ = 0;
    Point lastCard_{-1, -1};
    std::uint32_t lastCardTick_ = 0;
    // The last card clicked and the highlights of its board as the board showed them then, and
    // whether a reading since has shown them drawn otherwise.
    CardCell lastCardShown_{};
    std::vector<bool> lastClickHighlights_;
    bool lastCardRedrawn_ = false;
    // The reading when the last button was pressed, where the game lay then, and whether a
    // reading since has shown the game drawn otherwise.
    std::string lastButtonStatus_;
    Point lastButtonOrigin_{};
    bool lastButtonRedrawn_ = false;
    // The screen and origin of the last attempt that located the game, and whether the latest
    // one found the same screen at another origin.
    ScreenType placeType_ = kNoScreen;
    Point placeOrigin_{};
    bool originMoved_ = false;
    // When auto-play last asked for moves, since when it has pressed nothing, after how long
    // that is a stall at its speed, and why the last moves asked for were not pressed.
    std::uint32_t lastAskTick_ = 0;
    std::uint32_t idleSince_ = 0;
    std::uint32_t stallMs_ = 0;
    StallCause stallCause_ = StallCause::None;
};

}  // namespace brisquel::screen
