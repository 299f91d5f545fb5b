#include <algorithm>
#include <vector>

#include "engine/card_memory.h"
#include "engine/engine.h"
#include "platform/random.h"

namespace brisquel {

namespace {

using platform::Point;

enum class Kind { Unknown, Ordinary, Wildcard, Special };

struct Face {
    Kind kind = Kind::Unknown;
    int id = -1;  // the fingerprint of an ordinary face
};

// What a record shows or remembers: a special symbol wins over an older fingerprint.
Face faceOf(const CardCell& r) {
    if (r.symbol == '&') return {Kind::Special};
    if (isWildcard(r.symbol)) return {Kind::Wildcard};
    if (r.symbol == '.' && r.faceId != -1) return {Kind::Ordinary, r.faceId};
    return {};
}

// The game's rule: a wildcard matches any card but the special face, the special face only its
// twin, an ordinary face its twin.
bool facesMatch(Face a, Face b) {
    if (a.kind == Kind::Unknown || b.kind == Kind::Unknown) return false;
    if (a.kind == Kind::Special || b.kind == Kind::Special) return a.kind == b.kind;
    if (a.kind == Kind::Wildcard || b.kind == Kind::Wildcard) return true;
    return a.id == b.id;
}

// One cell as the player sees it: whether its card is face down now, whether it is still in
// play (face down, or face up in a mismatched pair still showing, which the game takes as a card
// of the turn), and what the memory says it is.
struct Cell {
    Point at;
    bool down = false;
    bool live = false;
    Face face;
};

class Table {
  public:
    Table(const CardList& board, const CardList& memory) {
        const std::size_t n = std::min(board.size(), memory.size());
        cells_.resize(n);
        for (std::size_t k = 0; k < n; ++k) {
            cells_[k].at = {board[k].x, board[k].y};
            cells_[k].down = board[k].symbol == '$';
            cells_[k].face = faceOf(memory[k]);
        }
        // A face-up card that is not the one turned this turn belongs either to a matched pair
        // still showing (it leaves at the next click) or to a mismatched pair (it turns back).
        // The cards of a matched pair match each other; those of a mismatch do not.
        for (std::size_t k = 0; k < n; ++k) {
            if (cells_[k].down) {
                cells_[k].live = true;
                continue;
            }
            if (!showsStill(board[k])) continue;
            bool matched = false;
            for (std::size_t j = 0; j < n; ++j) {
                if (j != k && showsStill(board[j]) &&
                    facesMatch(faceOf(board[k]), faceOf(board[j])))
                    matched = true;
            }
            cells_[k].live = !matched;
        }
    }

    std::size_t size() const { return cells_.size(); }

    bool unseen(std::size_t k) const {
        return cells_[k].down && cells_[k].face.kind == Kind::Unknown;
    }
    // Another card in play that the memory says is `face`'s partner by the rule `fits`.
    template <typename Fits>
    bool hasPartner(std::size_t k, Face face, Fits fits) const {
        for (std::size_t j = 0; j < cells_.size(); ++j) {
            if (j != k && cells_[j].live && fits(face, cells_[j].face)) return true;
        }
        return false;
    }
    // An ordinary face whose twin has left the board (matched with a wildcard): only a
    // wildcard can take it now.
    bool orphan(std::size_t k, Face face) const {
        if (face.kind != Kind::Ordinary) return false;
        bool twinSeen = false;
        for (std::size_t j = 0; j < cells_.size(); ++j) {
            if (j == k || cells_[j].face.kind != Kind::Ordinary || cells_[j].face.id != face.id)
                continue;
            if (cells_[j].live) return false;
            twinSeen = true;
        }
        return twinSeen;
    }
    // Face-down cards the memory knows, other than the special faces: what a wipe of the memory
    // would lose.
    int knownDownCards() const {
        int count = 0;
        for (const Cell& c : cells_) {
            if (c.down && c.face.kind != Kind::Unknown && c.face.kind != Kind::Special) ++count;
        }
        return count;
    }
    // The first face-down card, other than `skip`, for which `wanted` holds.
    template <typename Wanted>
    Point firstDown(std::size_t skip, Wanted wanted) const {
        for (std::size_t k = 0; k < cells_.size(); ++k) {
            if (k != skip && cells_[k].down && wanted(k, cells_[k].face)) return cells_[k].at;
        }
        return kNoCard;
    }
    // The first card in play, other than `skip`, for which `wanted` holds: face down, or face up
    // in a mismatched pair still showing, which the game takes as a card of the turn.
    template <typename Wanted>
    Point firstLive(std::size_t skip, Wanted wanted) const {
        for (std::size_t k = 0; k < cells_.size(); ++k) {
            if (k != skip && cells_[k].live && wanted(k, cells_[k].face)) return cells_[k].at;
        }
        return kNoCard;
    }

  private:
    static bool showsStill(const CardCell& r) {
        return r.symbol != '$' && !r.highlighted && faceOf(r).kind != Kind::Unknown;
    }

    std::vector<Cell> cells_;
};

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

bool sameOrdinary(Face a, Face b) {
    return a.kind == Kind::Ordinary && b.kind == Kind::Ordinary && a.id == b.id;
}

bool bothSpecial(Face a, Face b) {
    return a.kind == Kind::Special && b.kind == Kind::Special;
}

bool isWild(Face f) {
    return f.kind == Kind::Wildcard;
}

Point orFirst(Point p, Point q) {
    return p == kNoCard ? q : p;
}

// Any face-down card, drawn from the generator, when nothing better is known.
Point anyFaceDown(const CardList& board, platform::CrtRandom& random) {
    std::vector<Point> faceDown;
    for (const CardCell& r : board) {
        if (r.symbol == '$') faceDown.push_back({r.x, r.y});
    }
    if (faceDown.empty()) return kNoCard;
    return faceDown[static_cast<std::size_t>(random.next()) % faceDown.size()];
}

// The first card of a turn. A remembered pair costs one move whenever it is played, so it goes
// first; a wildcard goes with a card only a wildcard can take; then a card never seen. With
// every card seen, the wildcards take any card; the special pair comes last, because the letter
// bonus that its match brings wipes the memory of the main board.
Point firstCard(const Table& t) {
    Point p = t.firstDown(kNone, [&](std::size_t k, Face f) {
        return f.kind == Kind::Ordinary && t.hasPartner(k, f, sameOrdinary);
    });
    p = orFirst(p, t.firstDown(kNone, [&](std::size_t k, Face f) {
        if (isWild(f)) {
            return t.hasPartner(k, f, [&](Face, Face other) { return isWild(other); }) ||
                   t.firstDown(k, [&](std::size_t j, Face g) { return t.orphan(j, g); }) != kNoCard;
        }
        return t.orphan(k, f) && t.hasPartner(k, f, [](Face, Face other) { return isWild(other); });
    }));
    p = orFirst(p, t.firstDown(kNone, [&](std::size_t k, Face) { return t.unseen(k); }));
    p = orFirst(p, t.firstDown(kNone, [&](std::size_t k, Face f) {
        return f.kind != Kind::Special && t.hasPartner(k, f, [](Face a, Face b) {
            return b.kind != Kind::Special && facesMatch(a, b);
        });
    }));
    return orFirst(p, t.firstDown(kNone, [&](std::size_t k, Face f) {
        return f.kind == Kind::Special && t.hasPartner(k, f, bothSpecial);
    }));
}

// The second card of a turn, for the card `turned` at index `first` of the board. A known
// partner may be face down or face up in the last mismatch: a pair on the board.
Point secondCard(const Table& t, std::size_t first, Face turned) {
    const auto unseen = [&](std::size_t k, Face) { return t.unseen(k); };
    const auto wildcard = [](std::size_t, Face f) { return isWild(f); };
    switch (turned.kind) {
        case Kind::Ordinary: {
            Point p =
                t.firstLive(first, [&](std::size_t, Face f) { return sameOrdinary(turned, f); });
            // A card whose twin is gone pairs only with a wildcard; looking further is no use.
            if (p == kNoCard && t.orphan(first, turned)) p = t.firstLive(first, wildcard);
            p = orFirst(p, t.firstDown(first, unseen));
            return orFirst(p, t.firstLive(first, wildcard));
        }
        case Kind::Wildcard: {
            Point p = t.firstLive(first, [&](std::size_t k, Face f) { return t.orphan(k, f); });
            p = orFirst(p, t.firstLive(first, wildcard));
            p = orFirst(p, t.firstLive(first, [](std::size_t, Face f) {
                return f.kind == Kind::Ordinary;
            }));
            return orFirst(p, t.firstDown(first, unseen));
        }
        case Kind::Special: {
            const Point known =
                t.firstLive(first, [](std::size_t, Face f) { return f.kind == Kind::Special; });
            // Matching the pair brings the letter bonus, after which the main board is
            // remembered afresh: while cards are known and others never seen, look further.
            const Point look = t.firstDown(first, unseen);
            if (known != kNoCard && (look == kNoCard || t.knownDownCards() == 0)) return known;
            return orFirst(look, known);
        }
        case Kind::Unknown:
            break;
    }
    return kNoCard;
}

Point mainCardFromMemory(const CardList& board, const CardList& memory,
                         platform::CrtRandom& random) {
    const Table table(board, memory);
    Point result = kNoCard;
    std::size_t turned = kNone;
    for (std::size_t k = 0; k < board.size(); ++k) {
        if (board[k].highlighted && faceOf(board[k]).kind != Kind::Unknown) turned = k;
    }
    if (turned == kNone) {
        result = firstCard(table);
    } else if (turned < table.size()) {
        result = secondCard(table, turned, faceOf(board[turned]));
    }
    return orFirst(result, anyFaceDown(board, random));
}

}  // namespace

Point chooseCardFromMemory(const CardBoards& snapshot, ScreenType screenType,
                           platform::CrtRandom& random) {
    if (screenType == kLetterBoardScreen) return chooseCard(snapshot, screenType, random);
    return mainCardFromMemory(snapshot.mainBoard, snapshot.mainMemory, random);
}

}  // namespace brisquel
