#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace brisquel {

// One card cell of a board: what the latest read saw there, or what the memory keeps of it.
struct CardCell {
    // Fingerprint of an ordinary face; equal faces carry equal values. -1 = none.
    std::int32_t faceId = -1;
    // The cell shows the highlight of the card turned up in the current turn.
    bool highlighted = false;
    // Main board: '$' face down, '*' '^' '#' wildcards, '&' special face, '.' anything else.
    // Letter board: '$' face down, 'A' to 'L' letters, '.' nothing recognised.
    char symbol = '.';
    // Centre of the cell in window coordinates; -1 = none.
    std::int32_t x = -1;
    std::int32_t y = -1;

    friend bool operator==(const CardCell&, const CardCell&) = default;
};

// A main-board symbol that pairs with any face.
constexpr bool isWildcard(char symbol) {
    return symbol == '*' || symbol == '^' || symbol == '#';
}

using CardList = std::vector<CardCell>;

inline constexpr int kMainColumns = 10;
inline constexpr int kMainRows = 6;
inline constexpr int kMainCells = kMainColumns * kMainRows;
inline constexpr int kLetterColumns = 8;
inline constexpr int kLetterRows = 4;
inline constexpr int kLetterCells = kLetterColumns * kLetterRows;

// The boards as last read (0 or all cells) and what was seen per cell during the game.
struct CardBoards {
    CardList mainBoard;
    CardList mainMemory;
    CardList letterBoard;
    CardList letterMemory;

    // Fill a memory with one fresh record per cell.
    void resetMainMemory();
    void resetLetterMemory();
    void clearMainBoard();

    // Learn what cell `index` shows now. A wildcard or special face is kept until the next
    // reset; otherwise a known faceId replaces the older one. Indices outside the memory are
    // ignored.
    void rememberMainCell(int index, const CardCell& record);
    // A cell goes from never seen ('.') to face down ('$') to a letter; a letter is replaced
    // only by another letter. Indices outside the memory are ignored.
    void rememberLetterCell(int index, const CardCell& record);
};

void copyList(const CardList& source, CardList& destination);
// Lengths differ, or some record differs in symbol, highlight or faceId (positions ignored).
bool listsDiffer(const CardList& a, const CardList& b);
unsigned countSymbol(const CardList& list, char symbol);
bool anyHighlighted(const CardList& list);

}  // namespace brisquel
