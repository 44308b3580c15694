// A Klondike position in plain form, the solver's move record and the helpers on card numbers.
// Card numbers are the game's: 1..52, suit (n-1)/13, rank (n-1)%13+1, colour = suit % 2.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace solver {

constexpr int Suit(int card) { return (card - 1) / 13; }
constexpr int Rank(int card) { return (card - 1) % 13 + 1; }
constexpr int Colour(int card) { return Suit(card) % 2; }

// A whole board. Piles are listed bottom card first, so back() is the exposed card.
struct Position {
    std::array<std::vector<int>, 7> columns;
    std::array<int, 7> face_down{};   // how many cards at the bottom of each column are face down
    std::array<int, 4> foundation{};  // the top rank (0 = empty) of the foundation of each suit
    std::vector<int> stock;           // back() is the next card drawn
    std::vector<int> waste;           // back() is the playable card
    bool draw_three = false;
};

// One step of a solution, replayable by hand on a real board:
// - Draw: tap the stock while it holds cards (one or up to three cards move to the waste).
// - Recycle: tap the empty stock, the waste turns back into the stock.
// - ColumnToColumn: move the top `count` cards of column `from` onto column `to`.
// - ColumnToFoundation / WasteToFoundation: the exposed card goes to the foundation that accepts it.
// - WasteToColumn: the waste's top card goes onto column `to`.
// - FoundationToColumn: the top card of the foundation of suit `from` goes onto column `to`.
// `card` is always the card that moves first (the bottom card of a run), so a replayer can cross-check.
enum class MoveKind : uint8_t {
    Draw,
    Recycle,
    ColumnToColumn,
    ColumnToFoundation,
    WasteToColumn,
    WasteToFoundation,
    FoundationToColumn,
};

struct Move {
    MoveKind kind = MoveKind::Draw;
    int8_t from = -1;
    int8_t to = -1;
    int8_t count = 0;
    int8_t card = 0;
    bool operator==(const Move&) const = default;
};

// Short text form: "draw", "recycle", "c3>c5 x2 (card 17)", "w>f (card 1)", "f2>c4 (card 29)".
std::string ToString(const Move& move);
std::string ToString(const std::vector<Move>& moves);

}  // namespace solver
