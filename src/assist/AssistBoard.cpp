// The plain board view and the way back from a hint to the piles.
#include "assist/AssistBoard.h"

#include "table/CollectStack.h"
#include "table/NextHideStack.h"
#include "table/NextOpenStack.h"
#include "table/NormalStack.h"
#include "table/SolitaireBoard.h"

namespace cardeloom {

// Copies the board's piles into plain card numbers for the hint rules, and turns the hints that
// come back into the real piles and cards they name. FindMoves runs the whole path: a view is
// taken, HintRules::FindHints reads it, and Resolve looks each hint up on the same board. Cards
// keep their pile order, so an index in the view is also an index into current_pokers, as long as
// the board has not changed in between.
HintBoardView AssistBoard::ViewOf(const SolitaireBoard& board) {
    HintBoardView view;
    for (size_t k = 0; k < board.normal_stacks.size() && k < view.columns.size(); ++k)
        for (auto* p : board.normal_stacks[k]->current_pokers)
            view.columns[k].push_back({p->poker_number, p->poker_opening});
    for (size_t k = 0; k < board.collect_stacks.size() && k < view.foundations.size(); ++k)
        for (auto* p : board.collect_stacks[k]->current_pokers) view.foundations[k].push_back(p->poker_number);
    if (board.next_hide_stack) {
        for (auto* p : board.next_hide_stack->current_pokers) view.stock.push_back(p->poker_number);
        view.three_hand_mode_setting = board.next_hide_stack->three_hand_mode_setting;
    }
    if (board.next_open_stack)
        for (auto* p : board.next_open_stack->current_pokers) view.waste.push_back(p->poker_number);
    return view;
}

BoardMove AssistBoard::Resolve(const SolitaireBoard& board, const Hint& hint) {
    BoardMove move;
    move.hint = hint;
    auto pile = [&](HintPile kind, int index) -> DefaultStack* {
        switch (kind) {
            case HintPile::Column:
                return index >= 0 && size_t(index) < board.normal_stacks.size() ? board.normal_stacks[size_t(index)]
                                                                                : nullptr;
            case HintPile::Foundation:
                return index >= 0 && size_t(index) < board.collect_stacks.size() ? board.collect_stacks[size_t(index)]
                                                                                 : nullptr;
            case HintPile::Waste: return board.next_open_stack;
        }
        return nullptr;
    };
    DefaultStack* from = pile(hint.from, hint.from_index);
    DefaultStack* to = pile(hint.to, hint.to_index);
    // The range must lie inside the source pile: of 5 cards, first_card 3 with count 2 fits, while
    // count 3 gives the empty move. The sign checks come first because the casts to size_t would
    // turn a negative value into a huge one.
    if (!from || !to || hint.first_card < 0 || hint.count < 1 ||
        size_t(hint.first_card) + size_t(hint.count) > from->current_pokers.size())
        return {};
    move.start_stack = from;
    move.default_stack = to;
    move.drag_pokers.assign(from->current_pokers.begin() + hint.first_card,
                            from->current_pokers.begin() + hint.first_card + hint.count);
    return move;
}

std::vector<BoardMove> AssistBoard::FindMoves(const SolitaireBoard& board) {
    std::vector<BoardMove> out;
    for (const Hint& hint : HintRules::FindHints(ViewOf(board))) {
        BoardMove move = Resolve(board, hint);
        // A null start_stack is how Resolve marks a hint it could not place. Those are dropped,
        // and the rest keep the order of FindHints.
        if (move.start_stack) out.push_back(std::move(move));
    }
    return out;
}

}  // namespace cardeloom
