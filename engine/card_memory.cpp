/*
 * Keeps what was seen of each card after it is turned back, and compares and counts card lists for
 * the engine. A reset must size a memory before anything is learned, because the remember methods
 * drop every index while the vector is empty. Nothing here locks, so callers keep threads apart.
 */
#include "engine/card_memory.h"

#include <algorithm>

namespace brisquel {

namespace {

// The memory slot of a cell, or null for an index the memory does not hold.
CardCell* slotOf(CardList& memory, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= memory.size()) return nullptr;
    return &memory[static_cast<std::size_t>(index)];
}

bool showsFace(char symbol) {
    return symbol != '.' && symbol != '$';
}

}  // namespace

void CardBoards::resetMainMemory() {
    mainMemory.assign(kMainCells, CardCell{});
}

void CardBoards::resetLetterMemory() {
    letterMemory.assign(kLetterCells, CardCell{});
}

void CardBoards::clearMainBoard() {
    mainBoard.clear();
}

void CardBoards::rememberMainCell(int index, const CardCell& record) {
    CardCell* slot = slotOf(mainMemory, index);
    if (!slot) return;
    // Each branch leaves the other field alone: a cell remembered as '*' that later reads '.' with
    // faceId 5 keeps '*' and gains 5.
    if (showsFace(record.symbol)) {
        slot->symbol = record.symbol;
    } else if (record.faceId != -1) {
        slot->faceId = record.faceId;
    } else {
        // A face-down or unread cell without a fingerprint leaves before the position is written,
        // so x and y stay those of the last useful sighting.
        return;
    }
    slot->x = record.x;
    slot->y = record.y;
}

void CardBoards::rememberLetterCell(int index, const CardCell& record) {
    CardCell* slot = slotOf(letterMemory, index);
    if (!slot) return;
    const bool letter = showsFace(record.symbol);
    // Reads of '.', '$', 'C', '$' in turn leave 'C' remembered.
    const bool firstSeenFaceDown = record.symbol == '$' && slot->symbol == '.';
    if (!letter && !firstSeenFaceDown) return;
    slot->symbol = record.symbol;
    slot->x = record.x;
    slot->y = record.y;
}

void copyList(const CardList& source, CardList& destination) {
    destination = source;
}

bool listsDiffer(const CardList& a, const CardList& b) {
    return !std::equal(
        a.begin(), a.end(), b.begin(), b.end(), [](const CardCell& l, const CardCell& r) {
            return l.symbol == r.symbol && l.highlighted == r.highlighted && l.faceId == r.faceId;
        });
}

unsigned countSymbol(const CardList& list, char symbol) {
    return static_cast<unsigned>(std::count_if(
        list.begin(), list.end(), [symbol](const CardCell& r) { return r.symbol == symbol; }));
}

bool anyHighlighted(const CardList& list) {
    return std::any_of(list.begin(), list.end(), [](const CardCell& r) { return r.highlighted; });
}

}  // namespace brisquel
