// The hint rules: whole runs between columns, columns and the waste to foundations and columns,
// runs that uncover a foundation card, and foundation cards that would let a run move.
#include "assist/HintRules.h"

#include <cstddef>

namespace cardeloom {
namespace {

// Finds the moves worth showing by running five rules in turn over a plain board view and
// gathering their hints in one list. Nothing is stored or changed, so equal views give equal hints
// in the same order. The rules loop over the piles and leave the question of what fits to
// ColumnAccepts and FoundationAccepts. Cards are numbered from 1 in blocks of thirteen, one block
// to a suit, and a suit's colour is the parity of its block.
int Suit(int n) { return (n - 1) / 13; }
// Taking one off before the division keeps the last card in its own block: 13 has suit 0 and rank
// 13, while 14 has suit 1 and rank 1.
int Rank(int n) { return (n - 1) % 13 + 1; }
int Colour(int n) { return Suit(n) % 2; }

// The run start: the first face-up card counted from the bottom; -1 for an empty column.
int RunStart(const std::vector<HintCard>& column) {
    for (std::size_t i = 0; i < column.size(); ++i)
        if (column[i].face_up) return static_cast<int>(i);
    // With no face-up card the top index stands in, so a column that is not empty always gives a
    // usable index. Callers rule out empty columns before they index with the result.
    return column.empty() ? -1 : static_cast<int>(column.size()) - 1;
}

bool AnyFoundationAccepts(const HintBoardView& board, int n) {
    for (const auto& f : board.foundations)
        if (HintRules::FoundationAccepts(f, n)) return true;
    return false;
}

Hint ColumnMove(int rule, int source, int first, int count, HintPile to, int to_index, int card) {
    Hint hint;
    hint.rule = rule;
    hint.from = HintPile::Column;
    hint.from_index = source;
    hint.first_card = first;
    hint.count = count;
    hint.to = to;
    hint.to_index = to_index;
    hint.poker_number = card;
    return hint;
}

void RuleRunsToColumns(const HintBoardView& board, std::vector<Hint>& out) {
    // The target is the outer loop, so the hints come grouped by the column that receives the run.
    for (int t = 0; t < 7; ++t) {
        const auto& target = board.columns[t];
        for (int s = 0; s < 7; ++s) {
            const auto& source = board.columns[s];
            if (s == t || source.empty()) continue;
            const int start = RunStart(source);
            const int c = source[start].poker_number;
            if (!HintRules::ColumnAccepts(target, c)) continue;
            // A run that fills its whole column gains nothing on an empty column.
            if (start == 0 && target.empty()) continue;
            const bool is_top = start == static_cast<int>(source.size()) - 1;
            // A single card that a foundation would take is left to the second rule. A longer run
            // is still offered, whatever its cards could do.
            if (is_top && AnyFoundationAccepts(board, c)) continue;
            out.push_back(ColumnMove(1, s, start, static_cast<int>(source.size()) - start, HintPile::Column, t, c));
        }
    }
}

void RuleColumnsToFoundations(const HintBoardView& board, std::vector<Hint>& out) {
    for (int s = 0; s < 7; ++s) {
        const auto& source = board.columns[s];
        if (source.empty()) continue;
        const int top = source.back().poker_number;
        for (int f = 0; f < 4; ++f) {
            if (!HintRules::FoundationAccepts(board.foundations[f], top)) continue;
            out.push_back(ColumnMove(2, s, static_cast<int>(source.size()) - 1, 1, HintPile::Foundation, f, top));
            // An ace fits every empty foundation, so stopping at the first keeps this to one hint
            // per column.
            break;
        }
    }
}

void RuleWaste(const HintBoardView& board, std::vector<Hint>& out) {
    if (board.waste.empty()) return;
    const int w = board.waste.back();
    Hint hint;
    hint.rule = 3;
    hint.from = HintPile::Waste;
    hint.first_card = static_cast<int>(board.waste.size()) - 1;
    hint.poker_number = w;
    for (int f = 0; f < 4; ++f) {
        // There is no break here, unlike in the rule for columns: an ace on the waste with three
        // empty foundations gives three hints.
        if (!HintRules::FoundationAccepts(board.foundations[f], w)) continue;
        hint.to = HintPile::Foundation;
        hint.to_index = f;
        out.push_back(hint);
    }
    for (int t = 0; t < 7; ++t) {
        if (!HintRules::ColumnAccepts(board.columns[t], w)) continue;
        hint.to = HintPile::Column;
        hint.to_index = t;
        out.push_back(hint);
    }
}

void RuleUncoverFoundationCard(const HintBoardView& board, std::vector<Hint>& out) {
    for (int t = 0; t < 7; ++t) {
        const auto& target = board.columns[t];
        for (int s = 0; s < 7; ++s) {
            const auto& source = board.columns[s];
            if (s == t || source.empty()) continue;
            int x = -1;
            for (int i = 0; i < static_cast<int>(source.size()); ++i) {
                if (source[i].face_up && HintRules::ColumnAccepts(target, source[i].poker_number)) {
                    x = i;
                    break;
                }
            }
            // An x of 0 has no card beneath it to uncover, and -1 means that nothing fits.
            // Example: a source ending in face-up 7 and 19, a target topped by 33 and a foundation
            // topped by 6. Card 19 (rank 6) fits on 33 (rank 7) in the other colour, and moving it
            // uncovers 7, which the foundation takes.
            if (x <= 0) continue;
            const HintCard& y = source[x - 1];
            if (!y.face_up || !AnyFoundationAccepts(board, y.poker_number)) continue;
            out.push_back(
                ColumnMove(4, s, x, static_cast<int>(source.size()) - x, HintPile::Column, t, source[x].poker_number));
        }
    }
}

void RuleFoundationBack(const HintBoardView& board, std::vector<Hint>& out) {
    for (int s = 0; s < 7; ++s) {
        const auto& source = board.columns[s];
        if (source.empty()) continue;
        const int c = source[RunStart(source)].poker_number;
        for (int f = 0; f < 4; ++f) {
            const auto& foundation = board.foundations[f];
            if (foundation.empty()) continue;
            const int z = foundation.back();
            // The foundation card z must be able to carry the run that starts with c. Example: c
            // is 18 (rank 5), z is 6 (rank 6, other colour) and some column is topped by 20 (rank
            // 7), so 6 can go there and 18 can follow. Two runs waiting for the same z add the
            // same hint twice, and HintNumbers counts both.
            if (Colour(z) == Colour(c) || Rank(z) != Rank(c) + 1) continue;
            for (int t = 0; t < 7; ++t) {
                if (!HintRules::ColumnAccepts(board.columns[t], z)) continue;
                Hint hint;
                hint.rule = 5;
                hint.from = HintPile::Foundation;
                hint.from_index = f;
                hint.first_card = static_cast<int>(foundation.size()) - 1;
                hint.to = HintPile::Column;
                hint.to_index = t;
                hint.poker_number = z;
                out.push_back(hint);
            }
            break;  // only the first such foundation
        }
    }
}

}  // namespace

bool HintRules::ColumnAccepts(const std::vector<HintCard>& column, int n) {
    // An empty column takes only rank 13. Otherwise just the top card's number counts, not whether
    // it is face up: 20 (suit 1, rank 7) takes 6 and 32, the two cards of rank 6 in the other
    // colour.
    if (column.empty()) return Rank(n) == 13;
    const int top = column.back().poker_number;
    return Colour(top) != Colour(n) && Rank(top) == Rank(n) + 1;
}

bool HintRules::FoundationAccepts(const std::vector<int>& foundation, int n) {
    // No foundation is tied to a suit beforehand: an empty one takes any ace, and the suit of its
    // top card decides what may follow.
    if (foundation.empty()) return Rank(n) == 1;
    const int top = foundation.back();
    return Suit(top) == Suit(n) && Rank(n) == Rank(top) + 1;
}

std::vector<Hint> HintRules::FindHints(const HintBoardView& board) {
    std::vector<Hint> hints;
    // The order of these calls matters to users of the list: AssistBoard::FindMoves keeps it, and
    // the idle hint marks the first move, so a run between columns comes before a move to a
    // foundation.
    RuleRunsToColumns(board, hints);
    RuleColumnsToFoundations(board, hints);
    RuleWaste(board, hints);
    RuleUncoverFoundationCard(board, hints);
    RuleFoundationBack(board, hints);
    return hints;
}

int HintRules::HintNumbers(const HintBoardView& board) { return static_cast<int>(FindHints(board).size()); }

}  // namespace cardeloom
