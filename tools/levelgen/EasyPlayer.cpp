// The easy player's game loop over a plain board.
#include "levelgen/EasyPlayer.h"

#include <unordered_set>

namespace levelgen {
namespace {

using cardeloom::HintBoardView;
using cardeloom::HintCard;
using cardeloom::HintPile;

// Plays a deal the way a simple player would: take the first hint, else draw, else turn the waste
// over. DealView builds the board from the solver's position, and PlayEasy changes that one board
// in place through ApplyHint, noting each action. Fingerprints of the boards seen so far end a
// game that comes back to an earlier one. Columns, stock, waste and foundations all keep their top
// card at the back.
void TurnExposed(std::vector<HintCard>& column) {
    if (!column.empty()) column.back().face_up = true;
}

// Carries out a hint without checking it, so the hint must come from this same board. From a
// column, all cards from first_card on move together in their order: with five cards and
// first_card 3, the last two move and the third is turned face up.
void ApplyHint(HintBoardView& board, const cardeloom::Hint& hint) {
    std::vector<HintCard> moving;
    if (hint.from == HintPile::Column) {
        auto& source = board.columns[hint.from_index];
        moving.assign(source.begin() + hint.first_card, source.end());
        // Cuts the moved cards off, so they have to be copied out before this.
        source.resize(hint.first_card);
        TurnExposed(source);
    } else if (hint.from == HintPile::Waste) {
        // Waste and foundations hold bare numbers, so the card gets its face-up mark here.
        moving.push_back({board.waste.back(), true});
        board.waste.pop_back();
    } else {
        moving.push_back({board.foundations[hint.from_index].back(), true});
        board.foundations[hint.from_index].pop_back();
    }
    if (hint.to == HintPile::Foundation) {
        for (const auto& card : moving) board.foundations[hint.to_index].push_back(card.poker_number);
    } else {
        auto& target = board.columns[hint.to_index];
        target.insert(target.end(), moving.begin(), moving.end());
    }
}

// Empty columns pass, and cards left in the stock or waste do not count against a win.
bool AllFaceUp(const HintBoardView& board) {
    for (const auto& column : board.columns)
        for (const auto& card : column)
            if (!card.face_up) return false;
    return true;
}

// Hashes the board in a fixed order, so the same cards in another order give another value. Two
// different boards could in theory share a hash, which would end a game early.
uint64_t Fingerprint(const HintBoardView& board) {
    uint64_t h = 0xCBF29CE484222325ull;
    auto feed = [&](uint64_t v) { h = (h ^ v) * 0x100000001B3ull; };
    for (const auto& column : board.columns) {
        // The lowest bit carries the facing: card 7 feeds 14 face down and 15 face up.
        for (const auto& card : column) feed(static_cast<uint64_t>(card.poker_number) * 2 + card.face_up);
        // Marks the end of a column, so a card at the end of one column differs from the same card
        // at the start of the next.
        feed(99);
    }
    for (const auto& f : board.foundations) feed(f.size() * 64 + (f.empty() ? 0 : f.back()));
    for (int card : board.stock) feed(card);
    feed(98);
    for (int card : board.waste) feed(card);
    return h;
}

}  // namespace

HintBoardView DealView(const solver::Deck& deck, bool draw_three) {
    const solver::Position position = solver::DealPosition(deck, draw_three);
    HintBoardView board;
    board.three_hand_mode_setting = draw_three;
    // The first face_down[c] cards of a column are hidden: with 2 of them, indexes 0 and 1 are
    // face down and index 2 is face up.
    for (int c = 0; c < 7; ++c)
        for (size_t i = 0; i < position.columns[c].size(); ++i)
            board.columns[c].push_back({position.columns[c][i], static_cast<int>(i) >= position.face_down[c]});
    board.stock = position.stock;
    return board;
}

EasyGame PlayEasy(const solver::Deck& deck, bool draw_three) {
    HintBoardView board = DealView(deck, draw_three);
    EasyGame game;
    std::unordered_set<uint64_t> seen;
    seen.insert(Fingerprint(board));
    while (true) {
        if (AllFaceUp(board)) {
            game.won = true;
            return game;
        }
        const auto hints = cardeloom::HintRules::FindHints(board);
        EasyAction action;
        if (!hints.empty()) {
            action.kind = EasyAction::Kind::Hint;
            action.hint = hints.front();
            ApplyHint(board, action.hint);
        } else if (!board.stock.empty()) {
            action.kind = EasyAction::Kind::Draw;
            // A short stock gives what it has: with two cards left, a three-card draw takes two.
            for (int i = 0; i < (draw_three ? 3 : 1) && !board.stock.empty(); ++i) {
                board.waste.push_back(board.stock.back());
                board.stock.pop_back();
            }
        } else if (!board.waste.empty()) {
            action.kind = EasyAction::Kind::Recycle;
            // The reversal restores the drawing order: a stock of a, b, c is drawn as c, b, a, and
            // turning the waste over gives a, b, c again.
            board.stock.assign(board.waste.rbegin(), board.waste.rend());
            board.waste.clear();
        } else {
            return game;  // stuck: the game reports it lost
        }
        // Noted before the repeat check, so the list also holds the action that led back to a
        // known board.
        game.actions.push_back(action);
        // The player is deterministic, so a repeated position means it would go round for ever.
        if (!seen.insert(Fingerprint(board)).second) return game;
    }
}

}  // namespace levelgen
