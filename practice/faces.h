#pragma once

// The cards of the practice game.
namespace brisquel::practice {

// Main board: ordinary faces are 0 to kOrdinaryFaces - 1 and come in pairs; the three
// wildcards and the special face follow.
inline constexpr int kOrdinaryFaces = 30;
inline constexpr int kWildStar = 100;   // lilac and purple burst
inline constexpr int kWildPeak = 101;   // green peak, white snow, orange sun
inline constexpr int kWildFrost = 102;  // light-blue crystal on white, orange heart
inline constexpr int kSpecial = 103;    // orange and white stripes over red
inline constexpr int kMaxPairs = 27;    // ordinary pairs that fit beside the five other cards

constexpr bool isWild(int face) {
    return face >= kWildStar && face <= kWildFrost;
}
constexpr bool isOrdinary(int face) {
    return face >= 0 && face < kOrdinaryFaces;
}

// Ordinary faces match their twin, a wildcard matches any card but the special face, and the
// two special faces match each other.
constexpr bool facesMatch(int a, int b) {
    if (a == kSpecial || b == kSpecial) return a == b;
    if (isWild(a) || isWild(b)) return true;
    return a == b;
}

// Letter board: playing cards. Ranks 1 (ace) to 12 (queen); the hearts are the letters.
enum class Suit { Hearts, Diamonds, Spades, Clubs };
inline constexpr int kLetterRanks = 12;

struct PlayingCard {
    Suit suit = Suit::Hearts;
    int rank = 1;
    friend bool operator==(const PlayingCard&, const PlayingCard&) = default;
};

}  // namespace brisquel::practice
