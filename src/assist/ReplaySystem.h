// Replay: the opening layout of a deal, kept in the deal record so it survives saving, and putting every
// card back according to it on request.
#pragma once

#include <nlohmann/json.hpp>

namespace cardeloom {

class SolitaireBoard;

class ReplaySystem {
public:
    // Records the opening layout unless the deal record already holds one.
    void StartSystem(SolitaireBoard* solitaire_board);
    // Restores the opening layout and resets the counters, the undo history and the gates.
    void LevelReplay(SolitaireBoard* solitaire_board);

    // The layout as the record stores it: foundations, columns, waste, stock; negative = face down.
    static nlohmann::ordered_json Snapshot(const SolitaireBoard& solitaire_board);
};

}  // namespace cardeloom
