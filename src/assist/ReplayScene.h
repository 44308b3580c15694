// The dialog offered after the player declines the magic wand: replay the deal from its start, or deal a
// new game, or close it and keep looking at the stuck table.
#pragma once

#include <functional>
#include <string>

#include "framework/ScenesManager/BaseScene.h"

namespace cardeloom {

class SolitaireBoard;

class ReplayScene : public Corvinel::ScenesManager::BaseScene {
public:
    void StartReplay(std::function<void()> new_game);
    std::string TypeName() const override { return "ReplayScene"; }

    // The board of the screens below the dialog, or none.
    static SolitaireBoard* FindBoard();

private:
    void CloseDialog();
    std::function<void()> new_game_;
};

// Registers the two dialogs under their type names for their prefabs.
void RegisterAssistScenes();

}  // namespace cardeloom
