#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "imaging/trans_bmp.h"
#include "platform/bitmap.h"
#include "platform/geometry.h"

namespace brisquel {

// What the display panel shows, owned by the screen reading and the solver and alive as long
// as the panel. Missing entries show nothing: no board, no button pictures, no chosen card,
// "Always hint" off.
struct DisplaySources {
    const CTransBmp* boardPicture = nullptr;           // the board area of the last board read
    const platform::Rect* boardPictureRect = nullptr;  // where it was cut, inclusive
    std::span<const CTransBmp> regionPictures{};       // entry k: the element of status position k
    std::function<platform::Point()> chosenCard{};     // the solver's card, (-1, -1) for none
    std::function<bool()> alwaysHint{};                // the "Always hint" option
};

// The picture of the framed panel at the top of the main window. It mirrors the recognised
// screen: the picture of the game's button when one shows, otherwise the board last read,
// scaled into the panel, with the red hint marker on the button or card the solver wants played
// next. With "Always hint" on the marker blinks for a few paints; otherwise it shows on the
// first paint only. Windows paint what compose() returns.
class HintPanel {
  public:
    static constexpr int kMarkCount = 5;
    static constexpr int kAnchorCount = 12;
    static constexpr int kMaxBoardWidth = 210;
    static constexpr int kMaxBoardHeight = 160;
    static constexpr platform::Point kBoardOrigin{1, 6};
    static constexpr platform::Point kNoMark{-1, -1};

    HintPanel();

    void setSources(DisplaySources sources);
    // Stores the screen status string (twelve '.' or 'X').
    void setStatus(std::string status);
    // Places the marker for the first solver code (a button position, or kTurnChosenCard for
    // the chosen card); an empty list removes the marker.
    void setHint(const std::vector<int>& codes);

    // One paint: the panel's picture at the given size. Advances the blinking, as every paint
    // of the window does.
    platform::Bitmap compose(int width, int height);

    const std::array<platform::Point, kMarkCount>& marks() const { return marks_; }

  private:
    platform::Point scaleToBoard(platform::Point card) const;
    bool drawButtonPicture(platform::Bitmap& panel) const;
    void drawBoard(platform::Bitmap& panel) const;
    void drawMarkers(platform::Bitmap& panel);
    char statusAt(int k) const;

    std::string status_;
    platform::Bitmap bmpBack_;
    std::array<platform::Point, kMarkCount> marks_;
    CTransBmp bmpMarker_;
    std::array<platform::Point, kAnchorCount> anchor_;
    DisplaySources sources_;
    bool blinkPhase_ = false;
    int paintCount_ = 0;
    std::array<platform::Point, kMarkCount> lastMarks_{};
};

}  // namespace brisquel
