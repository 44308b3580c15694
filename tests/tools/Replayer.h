// A second, deliberately plain implementation of the table's rules that replays a solver's move
// list step by step and says what, if anything, was illegal. It shares no code with the solver.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "solver/Position.h"

namespace replay {

struct Card {
    int number;
    bool up;
};

class Table {
public:
    explicit Table(const solver::Position& position);

    // Plays one step; returns "" when legal, otherwise what was wrong.
    std::string Play(const solver::Move& move);
    // Plays them all; returns "" when every step was legal and all 52 cards ended on the foundations.
    std::string PlayToWin(const std::vector<solver::Move>& moves);

    int CardsHome() const;

private:
    bool ColumnTakes(int column, int number) const;
    int FoundationTaking(int number) const;  // first foundation in board order that takes it, or -1
    void TurnExposed(int column);

    std::array<std::vector<Card>, 7> columns_;
    std::array<std::vector<int>, 4> foundations_;  // board order; the first ace decides a suit
    std::vector<int> stock_;
    std::vector<int> waste_;
    bool draw_three_;
};

}  // namespace replay
