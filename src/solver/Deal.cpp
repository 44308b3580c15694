// Seeded deals, level-line text and the dealt position.
#include "solver/Deal.h"

#include <algorithm>
#include <charconv>

namespace solver {

// Turns a seed into shuffled decks and a deck into a board, and converts decks to and from text.
// Random steps its state by a constant and scrambles a copy, so the sequence depends on the seed
// alone. ShuffledDeck draws through Below and advances the caller's generator, so the order of
// calls decides which deck comes out. ParseDeck settles on numbers 1..52, which DealPosition
// passes on unchanged.
uint64_t Random::Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t Random::Below(uint64_t bound) {
    // Rejection keeps every value equally likely.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    // The limit is a multiple of `bound`, which must not be zero. For a bound of 3 it equals
    // UINT64_MAX, so just that one value is drawn again.
    uint64_t value = Next();
    while (value >= limit) value = Next();
    return value % bound;
}

uint64_t MixSeed(uint64_t seed, uint64_t stream, uint64_t index) {
    Random random(seed ^ (stream * 0xD1B54A32D192ED03ull));
    random.Next();
    Random second(random.Next() ^ (index * 0x8CB92BA72F3D8DD7ull));
    return second.Next();
}

Deck ShuffledDeck(Random& random) {
    Deck deck{};
    for (int i = 0; i < 52; ++i) deck[i] = i + 1;
    // The + 1 lets a card stay in place; without it some orders could not occur.
    for (int i = 51; i > 0; --i) std::swap(deck[i], deck[random.Below(static_cast<uint64_t>(i) + 1)]);
    return deck;
}

Position DealPosition(const Deck& deck, bool draw_three) {
    Deck reversed = deck;
    std::reverse(reversed.begin(), reversed.end());
    Position position;
    position.draw_three = draw_three;
    int next = 0;
    for (int column = 0; column < 7; ++column) {
        // Dealing starts from the end of the list: deck[51] is column 0, then deck[50] and
        // deck[49] form column 1.
        for (int i = 0; i <= column; ++i) position.columns[column].push_back(reversed[next++]);
        position.face_down[column] = column;  // the deal turns only the top card of each column
    }
    // The columns took 28 cards. Of the other 24, deck[0] is pushed last and is therefore drawn
    // first.
    for (; next < 52; ++next) position.stock.push_back(reversed[next]);
    return position;
}

std::string FormatDeck(const Deck& deck) {
    std::string text;
    for (int i = 0; i < 52; ++i) {
        if (i) text += ',';
        text += std::to_string(deck[i]);
    }
    return text;
}

std::optional<Deck> ParseDeck(std::string_view text) {
    Deck deck{};
    int count = 0;
    size_t start = 0;
    // With <=, an empty text or a trailing comma still yields an empty piece, which is refused
    // below.
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view piece = text.substr(start, end - start);
        while (!piece.empty() && (piece.front() == ' ' || piece.front() == '\t' || piece.front() == '\r'))
            piece.remove_prefix(1);
        while (!piece.empty() && (piece.back() == ' ' || piece.back() == '\t' || piece.back() == '\r'))
            piece.remove_suffix(1);
        int value = 0;
        auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // The ptr test refuses leftovers such as "12x", and the count test keeps the write below
        // inside the array.
        if (piece.empty() || ec != std::errc() || ptr != piece.data() + piece.size() || count >= 52)
            return std::nullopt;
        deck[count++] = value;
        start = end + 1;
    }
    if (count != 52) return std::nullopt;
    // The game accepts lists numbered from 0 and shifts them up by one.
    if (std::find(deck.begin(), deck.end(), 0) != deck.end())
        for (int& card : deck) ++card;
    // A list holding both 0 and 52 was shifted to 53 and fails here.
    std::array<bool, 53> seen{};
    for (int card : deck) {
        if (card < 1 || card > 52 || seen[card]) return std::nullopt;
        seen[card] = true;
    }
    return deck;
}

}  // namespace solver
