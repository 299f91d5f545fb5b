#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "practice/template_cuts.h"
#include "screen/matching.h"
#include "screen_states.h"
#include "window_picture.h"

namespace brisquel::practice::testing {
namespace {

using screen::findTemplate;

// The board reading's view of a cell, with the rules it reads by (exact matches).
struct MainReading {
    char symbol = '.';
    bool highlighted = false;
    bool marked = false;
    std::uint32_t fingerprint = 0;
};

MainReading readMainCell(const WindowPicture& picture, int cell) {
    const Point at = mainCellOffset(cell);
    const auto rect = [&](const Rect& r) {
        return picture.fromOrigin(Scene::MainBoard, offset(r, at));
    };
    MainReading out;
    Point hit;
    for (auto [id, symbol] :
         {std::pair{189, '$'}, {184, '*'}, {195, '^'}, {198, '#'}, {201, '&'}}) {
        if (findTemplate(kGameWindow, id, hit, rect(kSymbolRect))) {
            out.symbol = symbol;
            break;
        }
    }
    out.highlighted = screen::countColourInRegion(kGameWindow, 0x0F34A2, rect(kEdgeRect), 5) >= 2;
    out.marked = findTemplate(kGameWindow, 224, hit, rect(kEdgeRect));
    screen::pixelChecksum(screen::cutRegion(kGameWindow, rect(kFaceRect)), out.fingerprint);
    return out;
}

char expectedSymbol(const MainCell& c) {
    if (c.empty()) return '.';
    if (!c.faceUp) return '$';
    switch (c.face) {
        case kWildStar:
            return '*';
        case kWildPeak:
            return '^';
        case kWildFrost:
            return '#';
        case kSpecial:
            return '&';
        default:
            return '.';
    }
}

GameView boardOf(int face) {
    GameView v = showcaseView(Scene::MainBoard);
    for (int i = 0; i < kMainCells; ++i) {
        v.board.cells[static_cast<std::size_t>(i)] = {
            .face = face, .faceUp = true, .highlighted = i % 3 == 0, .marked = i % 3 == 1};
    }
    v.board.upperButton = false;
    return v;
}

TEST(PracticeBoard, MainCellsReadAsTheyShow) {
    GameView mixed = boardOf(0);
    const int kinds[] = {kWildStar, kWildPeak, kWildFrost, kSpecial, 7, 21};
    for (int i = 0; i < kMainCells; ++i) {
        MainCell& c = mixed.board.cells[static_cast<std::size_t>(i)];
        c.face = kinds[i % 6];
        c.faceUp = i % 4 != 3;
        c.highlighted = c.faceUp && i % 5 == 0;
        c.marked = c.faceUp && i % 5 == 1;
        if (i % 11 == 10) c = MainCell{};
    }
    const std::pair<const char*, GameView> views[] = {
        {"showcase", showcaseView(Scene::MainBoard)}, {"dealt", dealtBoard(8)}, {"mixed", mixed}};
    for (const auto& [name, view] : views) {
        for (const Framing& framing : {kFramings[0], kFramings[1]}) {
            WindowPicture picture(view, framing);
            for (int cell = 0; cell < kMainCells; ++cell) {
                SCOPED_TRACE(std::string(name) + ", cell " + std::to_string(cell));
                const MainCell& c = view.board.cells[static_cast<std::size_t>(cell)];
                const MainReading got = readMainCell(picture, cell);
                EXPECT_EQ(got.symbol, expectedSymbol(c));
                EXPECT_EQ(got.highlighted, c.highlighted);
                EXPECT_EQ(got.marked, c.marked);
            }
        }
    }
}

TEST(PracticeBoard, EqualFacesGiveEqualFingerprintsAndDifferentFacesDifferentOnes) {
    std::set<std::uint32_t> seen;
    for (int face = 0; face < kOrdinaryFaces; ++face) {
        WindowPicture picture(boardOf(face), kFramings[1]);
        const std::uint32_t first = readMainCell(picture, 0).fingerprint;
        for (int cell = 1; cell < kMainCells; ++cell) {
            EXPECT_EQ(readMainCell(picture, cell).fingerprint, first) << face << " in " << cell;
        }
        EXPECT_TRUE(seen.insert(first).second) << "face " << face << " looks like another";
    }
}

char expectedLetter(const LetterCell& c) {
    if (!c.faceUp) return '$';
    if (c.card.suit != Suit::Hearts) return '.';
    return c.card.rank <= 10   ? static_cast<char>('A' + c.card.rank - 1)
           : c.card.rank == 11 ? 'K'
                               : 'L';
}

char readLetterCell(const WindowPicture& picture, int cell) {
    const Rect rect =
        picture.fromOrigin(Scene::LetterBonus, offset(kLetterCard, letterCellOffset(cell)));
    static constexpr std::pair<int, char> kFaces[] = {
        {210, '$'}, {211, 'A'}, {212, 'B'}, {213, 'C'}, {214, 'D'}, {215, 'E'}, {216, 'F'},
        {217, 'G'}, {218, 'H'}, {219, 'I'}, {220, 'J'}, {222, 'K'}, {223, 'L'}};
    Point hit;
    for (const auto& [id, symbol] : kFaces) {
        if (findTemplate(kGameWindow, id, hit, rect)) return symbol;
    }
    return '.';
}

// Every one of the 48 cards face up, and the back, in every column and row.
TEST(PracticeBoard, LetterCellsReadAsTheyShow) {
    std::vector<PlayingCard> deck;
    for (Suit suit : {Suit::Hearts, Suit::Diamonds, Suit::Spades, Suit::Clubs}) {
        for (int rank = 1; rank <= kLetterRanks; ++rank) deck.push_back({suit, rank});
    }
    for (std::size_t start = 0; start < deck.size(); start += 11) {
        GameView view = showcaseView(Scene::LetterBonus);
        for (int i = 0; i < kLetterCells; ++i) {
            view.letters.cells[static_cast<std::size_t>(i)] = {
                deck[(start + static_cast<std::size_t>(i)) % deck.size()], i % 9 != 4};
        }
        WindowPicture picture(view, kFramings[2]);
        for (int cell = 0; cell < kLetterCells; ++cell) {
            const LetterCell& c = view.letters.cells[static_cast<std::size_t>(cell)];
            EXPECT_EQ(readLetterCell(picture, cell), expectedLetter(c))
                << "cell " << cell << " rank " << c.card.rank << " suit "
                << static_cast<int>(c.card.suit);
        }
    }
}

}  // namespace
}  // namespace brisquel::practice::testing
