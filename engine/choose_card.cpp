#include <algorithm>

#include "engine/card_memory.h"
#include "engine/engine.h"
#include "platform/random.h"

namespace brisquel {

namespace {

using platform::Point;

// An ordinary face with no fingerprint is an empty cell or one that could not be read.
bool recognised(const CardCell& r) {
    return r.symbol != '.' || r.faceId != -1;
}

Point positionOf(const CardCell& r) {
    return {r.x, r.y};
}

// Scans that read two lists at one index stay within the cells both hold.
std::size_t cellsInBoth(const CardList& a, const CardList& b) {
    return std::min(a.size(), b.size());
}

bool sameFace(const CardCell& turned, const CardCell& other) {
    return (turned.symbol != '.' && turned.symbol == other.symbol) ||
           (turned.faceId != -1 && turned.faceId == other.faceId);
}

// Letters go in alphabetical order; a letter still showing on the board is not taken yet.
// Only cells seen before are turned: the letter board is never guessed.
Point letterCard(const CardList& board, const CardList& memory) {
    const std::size_t cells = cellsInBoth(board, memory);
    for (char letter = 'A'; letter <= 'Y'; ++letter) {
        if (countSymbol(board, letter) != 0) continue;
        for (std::size_t k = 0; k < cells; ++k) {
            if (board[k].symbol == '$' && memory[k].symbol == letter) return positionOf(memory[k]);
        }
    }
    return kNoCard;
}

bool turnedUp(const CardCell& r) {
    return r.highlighted && recognised(r);
}

// A face-up card on the board that pairs with the card turned this turn; the last one found
// wins.
Point pairOnBoard(const CardList& board) {
    Point result = kNoCard;
    for (std::size_t i = 0; i < board.size(); ++i) {
        if (!turnedUp(board[i])) continue;
        for (std::size_t j = 0; j < board.size(); ++j) {
            if (j == i || board[j].highlighted) continue;
            if (sameFace(board[i], board[j]) || isWildcard(board[j].symbol)) {
                result = positionOf(board[j]);
            }
        }
    }
    return result;
}

// A face-down card remembered to pair with the card turned this turn; the last one found wins.
// The special face pairs only with itself or its own fingerprint, never with a wildcard.
Point pairInMemory(const CardList& board, const CardList& memory) {
    Point result = kNoCard;
    const std::size_t cells = cellsInBoth(board, memory);
    for (std::size_t i = 0; i < board.size(); ++i) {
        const CardCell& turned = board[i];
        if (!turnedUp(turned)) continue;
        for (std::size_t j = 0; j < cells; ++j) {
            if (j == i || board[j].symbol != '$') continue;
            const CardCell& m = memory[j];
            const bool pairs = turned.symbol == '&' ? m.symbol == '&' || (turned.faceId != -1 &&
                                                                          turned.faceId == m.faceId)
                                                    : sameFace(turned, m) || isWildcard(m.symbol);
            if (pairs) result = positionOf(m);
        }
    }
    return result;
}

Point firstSpecialInMemory(const CardList& memory) {
    const auto it = std::find_if(memory.begin(), memory.end(),
                                 [](const CardCell& r) { return r.symbol == '&'; });
    return it == memory.end() ? kNoCard : positionOf(*it);
}

Point faceDownSpecial(const CardList& board, const CardList& memory) {
    const std::size_t cells = cellsInBoth(board, memory);
    for (std::size_t k = 0; k < cells; ++k) {
        if (board[k].symbol == '$' && memory[k].symbol == '&') return positionOf(memory[k]);
    }
    return kNoCard;
}

// Any face-down card, drawn from the generator; the memory is not consulted.
Point guess(const CardList& board, platform::CrtRandom& random) {
    std::vector<const CardCell*> faceDown;
    for (const CardCell& r : board) {
        if (r.symbol == '$') faceDown.push_back(&r);
    }
    if (faceDown.empty()) return kNoCard;
    const auto pick = static_cast<std::size_t>(random.next()) % faceDown.size();
    return positionOf(*faceDown[pick]);
}

Point mainCard(const CardList& board, const CardList& memory, platform::CrtRandom& random) {
    const bool bothSpecialsKnown = countSymbol(memory, '&') == 2;
    Point result = kNoCard;
    if (anyHighlighted(board)) {
        result = pairOnBoard(board);
        if (result == kNoCard) result = pairInMemory(board, memory);
    } else if (bothSpecialsKnown) {
        result = firstSpecialInMemory(memory);
    }
    if (result == kNoCard && bothSpecialsKnown) result = faceDownSpecial(board, memory);
    if (result == kNoCard) result = guess(board, random);
    return result;
}

}  // namespace

Point chooseCard(const CardBoards& snapshot, ScreenType screenType, platform::CrtRandom& random) {
    if (screenType == kLetterBoardScreen) {
        return letterCard(snapshot.letterBoard, snapshot.letterMemory);
    }
    return mainCard(snapshot.mainBoard, snapshot.mainMemory, random);
}

}  // namespace brisquel
