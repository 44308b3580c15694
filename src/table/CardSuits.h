// Which suit each suit index shows, and its colour parity. The art generator draws the faces from this table
// and the game reads it wherever a suit needs a name or symbol, so the two can never disagree.
#pragma once

#include <array>
#include <string_view>

namespace cardeloom {

struct CardSuit {
    int index;                // PokerSuit() of the card, 0..3
    std::string_view name;    // English name, used in logs and tools
    std::string_view symbol;  // UTF-8 symbol as DejaVu Sans draws it
    bool red;                 // PokerColour() 1 is red
};

// Alternating black and red, so colour = suit index mod 2 holds by construction.
inline constexpr std::array<CardSuit, 4> kCardSuits{{
    {0, "spades", "\u2660", false},
    {1, "hearts", "\u2665", true},
    {2, "clubs", "\u2663", false},
    {3, "diamonds", "\u2666", true},
}};

static_assert(kCardSuits[0].red == false && kCardSuits[1].red && !kCardSuits[2].red && kCardSuits[3].red);

}  // namespace cardeloom
