// Where the table gets its card objects and pictures: the prefabs and textures of the loaded packages
// (through the asset loader), else the same node layout built here, so the table always has cards to play
// with.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Node.h"

namespace engine {
class Prefab;
struct Sprite;
}  // namespace engine

namespace cardeloom {

class TableAssets {
public:
    // A card object from "normal_poker.prefab" under parent.
    static engine::Node* CreatePoker(engine::Node* parent);
    // The back from "poker_background.prefab" under parent.
    static engine::Node* CreatePokerBackground(engine::Node* parent);
    // The face of a card from "{root_path}/poker_{suit}_{rank}.prefab" under parent.
    static engine::Node* CreatePokerFront(engine::Node* parent, const std::string& root_path, int poker_number);
    // An effect prefab under parent; none when no package has it.
    static engine::Node* CreateEffect(engine::Node* parent, const std::string& name);
    // A picture by asset name; none when no package has it.
    static std::shared_ptr<const engine::Sprite> GetSprite(const std::string& name);
    // The asset name a sprite was found under, for writing it back into a prefab; empty when unknown.
    static std::string SpriteName(const engine::Sprite* sprite);
};

}  // namespace cardeloom
