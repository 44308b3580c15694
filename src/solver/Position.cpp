// Text forms of solver moves, for logs and failing tests.
#include "solver/Position.h"

namespace solver {

// Writes a move in a short form chosen by its kind, and joins lists of moves with commas. Columns
// and suits appear as the zero-based indices stored in the move. Moves to a foundation omit the
// target, since the card number already fixes the suit.
std::string ToString(const Move& m) {
    const std::string card = " (card " + std::to_string(m.card) + ")";
    switch (m.kind) {
        case MoveKind::Draw: return "draw";
        case MoveKind::Recycle: return "recycle";
        case MoveKind::ColumnToColumn:
            return "c" + std::to_string(m.from) + ">c" + std::to_string(m.to) + " x" + std::to_string(m.count) + card;
        case MoveKind::ColumnToFoundation: return "c" + std::to_string(m.from) + ">f" + card;
        case MoveKind::WasteToColumn: return "w>c" + std::to_string(m.to) + card;
        case MoveKind::WasteToFoundation: return "w>f" + card;
        case MoveKind::FoundationToColumn: return "f" + std::to_string(m.from) + ">c" + std::to_string(m.to) + card;
    }
    // Reached only when kind holds a value outside the enumerators.
    return "?";
}

std::string ToString(const std::vector<Move>& moves) {
    std::string text;
    for (const Move& m : moves) {
        // No move prints as empty text, so empty means first.
        if (!text.empty()) text += ", ";
        text += ToString(m);
    }
    return text;
}

}  // namespace solver
