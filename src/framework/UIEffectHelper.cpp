// One overlay canvas per drawing order, found again by its name.
#include "framework/UIEffectHelper.h"

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

namespace Corvinel::Helpers {

// Turns a drawing order into an overlay node. The number is part of the node's name, so a second
// request for order 5 finds "UIEffectHelper_5" in the current world instead of stacking another
// canvas.
engine::Node* UIEffectHelper::Get(int sorting_order) {
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    std::string name = "UIEffectHelper_" + std::to_string(sorting_order);
    if (engine::Node* found = world->Find(name)) return found;
    engine::Node* node = world->CreateNode(name);
    auto* canvas = node->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sorting_order;
    node->AddComponent<engine::CanvasScaler>();
    return node;
}

}  // namespace Corvinel::Helpers
