// Writes the table's node trees in the prefab format, so "play_scene.prefab" and "normal_poker.prefab" are
// made from the same code that builds the table and can never drift from it.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Node.h"

namespace cardeloom {

class TablePrefabs {
public:
    // The prefab JSON of a node tree: names, rects, turns and scales, and the components the table uses.
    static nlohmann::ordered_json Export(const engine::Node* node);
    // The card object's tree, as the piles create it when no package holds the card prefab.
    static nlohmann::ordered_json PokerPrefab();
};

}  // namespace cardeloom
