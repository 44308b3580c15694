// Card numbers and the acceptance rules of the table, on plain numbers, so the piles, the stuck test and the
// saved-board tools all decide the same way.
#pragma once

#include <cstdlib>

namespace cardeloom {

// A card is 1..52; face-down tableau cards are stored negated in a saved board.
inline constexpr int PokerSuit(int poker_number) { return (std::abs(poker_number) - 1) / 13; }
inline constexpr int PokerRank(int poker_number) { return (std::abs(poker_number) - 1) % 13 + 1; }
inline constexpr int PokerColour(int poker_number) { return PokerSuit(poker_number) % 2; }
// The suit number of the face asset name, 1..4.
inline constexpr int PokerAssetSuit(int poker_number) { return PokerSuit(poker_number) + 1; }

// True when `upper` may lie directly on `lower` in a column: other colour, one rank lower.
inline constexpr bool PokerLinks(int lower, int upper) {
    return PokerColour(lower) != PokerColour(upper) && PokerRank(lower) == PokerRank(upper) + 1;
}

// A column whose exposed card is `exposed` (0 when empty) accepts `poker` as the bottom of a run.
inline constexpr bool ColumnAccepts(int exposed, int poker) {
    if (exposed == 0) return PokerRank(poker) == 13;
    return PokerLinks(exposed, poker);
}

// A foundation whose top card is `top` (0 when empty) accepts `poker`.
inline constexpr bool FoundationAccepts(int top, int poker) {
    if (top == 0) return PokerRank(poker) == 1;
    return PokerSuit(top) == PokerSuit(poker) && PokerRank(poker) == PokerRank(top) + 1;
}

}  // namespace cardeloom
