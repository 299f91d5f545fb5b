#pragma once

#include <array>

namespace brisquel::screen::pictures {

// Built-in template pictures by number.

// Pictures that mark each screen; the centre of the one found is the game-area origin.
inline constexpr std::array<int, 3> kEndBoxBars = {998, 997, 996};
inline constexpr int kGlossyFragment = 989;
inline constexpr int kGlossyFragmentAlt = 990;
inline constexpr int kGoldSquare = 995;
inline constexpr int kPanelCorner = 991;
inline constexpr int kLetterBoardCorner = 207;
inline constexpr int kRoundOverBand = 176;
inline constexpr int kMainBoardCorner = 157;
inline constexpr int kTitleOval = 171;
inline constexpr int kYellowBar = 173;
inline constexpr int kYellowBarHover = 174;

// Buttons, each with its normal and hover look.
inline constexpr std::array<int, 2> kPlayButton = {172, 175};
inline constexpr std::array<int, 2> kWelcomeButton = {993, 994};
inline constexpr std::array<int, 1> kSummaryButton = {992};
inline constexpr std::array<int, 2> kLetterBoardButton = {208, 209};
inline constexpr std::array<int, 2> kMainBoardUpperButton = {179, 180};
inline constexpr std::array<int, 2> kRoundOverButton = {177, 178};
inline constexpr std::array<int, 2> kYellowBarButton = {173, 174};
inline constexpr std::array<int, 2> kMainBoardLowerButton = {196, 197};

// Main-board faces in the order they are tried, with the symbol each one gives.
struct SymbolPicture {
    int id;
    char symbol;
};
inline constexpr std::array<SymbolPicture, 5> kMainFaces = {{
    {189, '$'},
    {184, '*'},
    {195, '^'},
    {198, '#'},
    {201, '&'},
}};
inline constexpr int kEdgeMark = 224;

// Letter-board faces in the order they are tried: the back, then the hearts ace to queen.
inline constexpr std::array<SymbolPicture, 13> kLetterFaces = {{
    {210, '$'},
    {211, 'A'},
    {212, 'B'},
    {213, 'C'},
    {214, 'D'},
    {215, 'E'},
    {216, 'F'},
    {217, 'G'},
    {218, 'H'},
    {219, 'I'},
    {220, 'J'},
    {222, 'K'},
    {223, 'L'},
}};

}  // namespace brisquel::screen::pictures
