// Builds the play screen's table in code with every node the board finds by name: the same tree the
// "play_scene.prefab" asset describes, for headless runs and whenever the packages are not loaded.
#pragma once

#include "engine/core/Node.h"

namespace cardeloom {

class SolitaireBoard;

class PlayTableBuilder {
public:
    // The play screen root (its board is at "main_canvas/root/solitaire_board"), under parent or as a root.
    static engine::Node* Build(engine::World& world, engine::Node* parent = nullptr);
    static SolitaireBoard* BoardOf(engine::Node* play_scene);
};

}  // namespace cardeloom
