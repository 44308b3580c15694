// The replayer's rules, written from the game's rules for columns, foundations, stock and waste.
#include "tools/Replayer.h"

namespace replay {
namespace {

// Replays a list of solver moves on a table of its own and tells in words where the first one
// breaks a rule. A table is built from a position, each move is checked against the piles and then
// carried out, and at the end the cards on the foundations are counted. In each pile the back of
// the vector is the top card. Cards are numbered 1 to 52, thirteen to a suit, and odd suits are
// red.
int SuitOf(int n) { return (n - 1) / 13; }
int RankOf(int n) { return (n - 1) % 13 + 1; }
bool Red(int n) { return SuitOf(n) % 2 == 1; }

}  // namespace

// The first face_down cards of a column, counted from the bottom, are hidden and the rest are up.
// A foundation is given as a count, so 3 for suit 1 becomes the cards 14, 15 and 16.
Table::Table(const solver::Position& p) : draw_three_(p.draw_three) {
    for (int c = 0; c < 7; ++c)
        for (size_t i = 0; i < p.columns[c].size(); ++i)
            columns_[c].push_back({p.columns[c][i], static_cast<int>(i) >= p.face_down[c]});
    // Foundations given by suit are laid out in suit order.
    for (int s = 0; s < 4; ++s)
        for (int r = 1; r <= p.foundation[s]; ++r) foundations_[s].push_back(s * 13 + r);
    stock_ = p.stock;
    waste_ = p.waste;
}

// An empty column takes a king alone. Otherwise the colours must differ and the rank must be one
// lower: 19, a red six, goes on 33, a black seven.
bool Table::ColumnTakes(int column, int number) const {
    const auto& pile = columns_[column];
    if (pile.empty()) return RankOf(number) == 13;
    return Red(pile.back().number) != Red(number) && RankOf(pile.back().number) == RankOf(number) + 1;
}

// Returns the first foundation that takes the card, or -1. An ace goes to the first empty one, so
// after some moves a foundation's index need not equal its suit.
int Table::FoundationTaking(int number) const {
    for (int f = 0; f < 4; ++f) {
        const auto& pile = foundations_[f];
        if (pile.empty() ? RankOf(number) == 1
                         : SuitOf(pile.back()) == SuitOf(number) && RankOf(pile.back()) + 1 == RankOf(number))
            return f;
    }
    return -1;
}

// Must follow each removal from a column, or the card left on top stays face down and later runs
// starting there are refused.
void Table::TurnExposed(int column) {
    if (!columns_[column].empty()) columns_[column].back().up = true;
}

int Table::CardsHome() const {
    int n = 0;
    for (const auto& f : foundations_) n += static_cast<int>(f.size());
    return n;
}

// Returns an empty text on success and the reason on failure. Each case makes its checks before it
// changes a pile, so a refused move leaves the table as it was.
std::string Table::Play(const solver::Move& m) {
    using solver::MoveKind;
    auto column_ok = [](int c) { return c >= 0 && c < 7; };
    switch (m.kind) {
        case MoveKind::Draw: {
            if (stock_.empty()) return "draw from an empty stock";
            // A draw of three takes what is left when the stock is shorter: with two cards, both
            // go over.
            for (int i = 0; i < (draw_three_ ? 3 : 1) && !stock_.empty(); ++i) {
                waste_.push_back(stock_.back());
                stock_.pop_back();
            }
            return "";
        }
        case MoveKind::Recycle: {
            if (!stock_.empty()) return "recycle while the stock holds cards";
            if (waste_.empty()) return "recycle of an empty waste";
            // The waste is turned over, so the card drawn first is drawn first again: a waste of
            // 5, 9, 2 becomes a stock of 2, 9, 5 with 5 on top.
            stock_.assign(waste_.rbegin(), waste_.rend());
            waste_.clear();
            return "";
        }
        case MoveKind::ColumnToColumn: {
            if (!column_ok(m.from) || !column_ok(m.to) || m.from == m.to) return "bad columns";
            auto& from = columns_[m.from];
            // The length is checked before it is used as an index, since a larger count would wrap
            // around below zero.
            if (m.count < 1 || m.count > static_cast<int>(from.size())) return "bad run length";
            const Card& first = from[from.size() - m.count];
            if (!first.up) return "run starts on a face-down card";
            // The move names the card it expects, so a replay that has drifted from the solver's
            // position stops at this step.
            if (first.number != m.card) return "run starts on another card";
            if (!ColumnTakes(m.to, first.number)) return "column does not take the run";
            columns_[m.to].insert(columns_[m.to].end(), from.end() - m.count, from.end());
            from.resize(from.size() - m.count);
            TurnExposed(m.from);
            return "";
        }
        case MoveKind::ColumnToFoundation: {
            if (!column_ok(m.from) || columns_[m.from].empty()) return "no card in that column";
            const int n = columns_[m.from].back().number;
            if (n != m.card) return "another card is exposed";
            const int f = FoundationTaking(n);
            if (f < 0) return "no foundation takes the card";
            foundations_[f].push_back(n);
            columns_[m.from].pop_back();
            TurnExposed(m.from);
            return "";
        }
        case MoveKind::WasteToColumn:
        case MoveKind::WasteToFoundation: {
            if (waste_.empty()) return "empty waste";
            const int n = waste_.back();
            if (n != m.card) return "another card tops the waste";
            if (m.kind == MoveKind::WasteToFoundation) {
                const int f = FoundationTaking(n);
                if (f < 0) return "no foundation takes the waste card";
                foundations_[f].push_back(n);
            } else {
                if (!column_ok(m.to) || !ColumnTakes(m.to, n)) return "column does not take the waste card";
                columns_[m.to].push_back({n, true});
            }
            waste_.pop_back();
            return "";
        }
        case MoveKind::FoundationToColumn: {
            if (!column_ok(m.to)) return "bad column";
            for (auto& f : foundations_) {
                // Here the move's source is a suit and not a pile index, so the foundation is
                // found by the suit of its top card.
                if (f.empty() || SuitOf(f.back()) != m.from) continue;
                const int n = f.back();
                if (n != m.card) return "another card tops the foundation";
                if (!ColumnTakes(m.to, n)) return "column does not take the foundation card";
                columns_[m.to].push_back({n, true});
                f.pop_back();
                return "";
            }
            return "no foundation of that suit";
        }
    }
    return "unknown move";
}

// Stops at the first refused step and names its index, counted from 0. A list of legal moves that
// ends early is also an error, because a win needs all 52 cards home.
std::string Table::PlayToWin(const std::vector<solver::Move>& moves) {
    for (size_t i = 0; i < moves.size(); ++i) {
        const std::string error = Play(moves[i]);
        if (!error.empty()) return "step " + std::to_string(i) + " (" + solver::ToString(moves[i]) + "): " + error;
    }
    if (CardsHome() != 52) return "only " + std::to_string(CardsHome()) + " cards home after the last step";
    return "";
}

}  // namespace replay
