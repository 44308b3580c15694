// The move counter: one per player action; past fifty the player is handed easier deals.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Node.h"

namespace engine {
class Label;
}

namespace cardeloom {

class MovesSystem : public engine::Component {
public:
    int play_moves = 0;
    engine::Handle<engine::Label> timing_label;  // shows the moves, despite its name

    void StartMoves(int moves);
    void AppendStep();
    int PlayMoves() const { return play_moves; }
    void Replay();
    std::string TypeName() const override { return "MovesSystem"; }

private:
    void Show();
};

}  // namespace cardeloom
