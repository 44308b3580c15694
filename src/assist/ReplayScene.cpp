// The replay dialog's buttons and its prefab registration.
#include "assist/ReplayScene.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "framework/BindClick.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "framework/ScenesManager/SceneComponents.h"
#include "framework/ScenesManager/SceneEffects.h"
#include "table/SolitaireBoard.h"

namespace cardeloom {

// Returns the first board found in the manager's scene order, skipping empty entries and scenes
// without a node. Looking it up at click time means the dialog keeps no pointer to a board.
SolitaireBoard* ReplayScene::FindBoard() {
    for (auto* scene : Corvinel::ScenesManager::MySceneManager::GetDefault()->GetScenes())
        if (auto* board =
                scene && scene->node() ? scene->node()->GetComponentInChildren<SolitaireBoard>(true) : nullptr)
            return board;
    return nullptr;
}

void ReplayScene::StartReplay(std::function<void()> new_game) {
    new_game_ = std::move(new_game);
    engine::Handle<ReplayScene> self(this);
    Corvinel::BindClick(node(), "main_canvas/root/title_background/close_button", [self] {
        // Availability is asked at the click, not when the button is bound, so a tap at an
        // unsuitable moment does nothing.
        if (self && self->Available()) self->CloseDialog();
    });
    Corvinel::BindClick(node(), "main_canvas/root/replay_button", [self] {
        if (!self || !self->Available()) return;
        if (SolitaireBoard* board = FindBoard()) board->LevelReplay();
        else engine::Log::Warning("replay_scene: no board to replay");
        // The dialog closes even when no board was found.
        self->CloseDialog();
    });
    Corvinel::BindClick(node(), "main_canvas/root/new_game_button", [self] {
        // An empty callback is skipped. Closing is not done here, unlike with the other two
        // buttons.
        if (self && self->Available() && self->new_game_) self->new_game_();
    });
}

void ReplayScene::CloseDialog() {
    Corvinel::ScenesManager::MySceneManager::GetDefault()->Close(
        this, Corvinel::ScenesManager::SceneEffects::DownFadeOutEffect);
}

void RegisterAssistScenes() {
    // Makes a repeated call harmless.
    if (engine::ComponentRegistry::Has<ReplayScene>()) return;
    Corvinel::ScenesManager::RegisterScene<ReplayScene>();
}
}  // namespace cardeloom
