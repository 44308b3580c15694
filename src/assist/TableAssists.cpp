// The aids' component types under the names prefabs use, and the aids every board gets.
#include "assist/TableAssists.h"

#include "assist/AuxiliarySystem.h"
#include "assist/BoardAids.h"
#include "assist/ReplayScene.h"
#include "assist/RobotPlayer.h"
#include "engine/assets/ComponentRegistry.h"

namespace cardeloom {

void RegisterAssistComponents() {
    using engine::ComponentRegistry;
    TableAids::SetFactory([](SolitaireBoard& board) { return std::make_unique<BoardAids>(board); });
    if (ComponentRegistry::Has<RobotPlayer>()) return;
    ComponentRegistry::Register<HintSystem>();
    ComponentRegistry::Register<AutoHintSystem>();
    ComponentRegistry::Register<AuxiliarySystem>();
    ComponentRegistry::Register<ResurrectionSystem>();
    ComponentRegistry::Register<RobotPlayer>();
    RegisterAssistScenes();
}

}  // namespace cardeloom
