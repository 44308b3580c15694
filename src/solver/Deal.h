// Deals: a seeded portable random source, shuffled decks, level-line text and the dealt position.
// The dealing order is the game's: the list is reversed, columns take 1..7 cards, the rest is the stock.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "solver/Position.h"

namespace solver {

using Deck = std::array<int, 52>;

// splitmix64: small, fast and identical on every platform, so a seed always gives the same deals.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}
    uint64_t Next();
    uint64_t Below(uint64_t bound);  // uniform in [0, bound), without modulo bias

private:
    uint64_t state_;
};

// Mixes a seed with a stream name and an index into an independent seed.
uint64_t MixSeed(uint64_t seed, uint64_t stream, uint64_t index);

// Cards 1..52 in a uniformly random order (Fisher-Yates).
Deck ShuffledDeck(Random& random);

// The position the game deals from a level list of 52 card numbers.
Position DealPosition(const Deck& deck, bool draw_three);

// "c1,c2,...,c52" and back. Parsing accepts white space around numbers and 0-based lists,
// and rejects anything that is not a permutation of the 52 cards.
std::string FormatDeck(const Deck& deck);
std::optional<Deck> ParseDeck(std::string_view text);

}  // namespace solver
