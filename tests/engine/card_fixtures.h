#pragma once

#include <vector>

#include "engine/card_memory.h"
#include "engine/engine.h"
#include "engine/game_state.h"
#include "platform/geometry.h"

namespace brisquel::fixtures {

// One cell that differs from the fill of its list.
struct Cell {
    int index;
    char symbol;
    int faceId = -1;
    bool highlighted = false;
};

// Board cells sit at (index, kBoardY) and memory cells at (index, kMemoryY), so a result
// tells which list it came from.
inline constexpr int kBoardY = 1000;
inline constexpr int kMemoryY = 2000;

inline platform::Point boardAt(int index) {
    return {index, kBoardY};
}
inline platform::Point memoryAt(int index) {
    return {index, kMemoryY};
}

inline CardList makeList(int size, char fill, const std::vector<Cell>& cells, int y) {
    CardList list(static_cast<std::size_t>(size));
    for (int k = 0; k < size; ++k) list[static_cast<std::size_t>(k)] = {-1, false, fill, k, y};
    for (const Cell& c : cells) {
        list[static_cast<std::size_t>(c.index)] = {c.faceId, c.highlighted, c.symbol, c.index, y};
    }
    return list;
}

inline CardList makeBoard(int size, const std::vector<Cell>& cells, char fill = '.') {
    return makeList(size, fill, cells, kBoardY);
}

inline CardList makeMemory(int size, const std::vector<Cell>& cells) {
    return makeList(size, '.', cells, kMemoryY);
}

}  // namespace brisquel::fixtures
