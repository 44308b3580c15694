// The idle hint: fifteen seconds after the player's last action it marks the cards of the first useful
// move with a bobbing arrow and pulsing overlays, and again every five seconds until something happens.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"

namespace engine {
class CanvasGroup;
}

namespace cardeloom {

class SolitaireBoard;

class AutoHintSystem : public engine::Component {
public:
    engine::Handle<engine::Node> play_scene;
    bool timing_running = true;
    float hint_second = 15;  // seconds of idleness before the first marking
    engine::Handle<engine::Node> hint_game_object;
    std::vector<engine::Handle<engine::CanvasGroup>> canva_groups;
    engine::Handle<engine::Node> skip_background;

    void StartSystem(engine::Node* scene);
    // Restarts the idle count: removes any marking and, with the setting on, starts the timer again.
    void StartHint(SolitaireBoard* solitaire_board);
    void StopAutoHint();
    void PauseAutoHint() { timing_running = false; }
    void ResumeAutoHint() { timing_running = true; }
    void DestroyAutoHint();

    std::string TypeName() const override { return "AutoHintSystem"; }

private:
    static constexpr double kRecheckSeconds = 60;
    bool play_scene_set_ = false;
    bool PlaySceneAvailable() const;
    engine::Routine StartAutoHintRunning(engine::Handle<SolitaireBoard> solitaire_board);
    engine::Routine StartHintRunning(engine::Handle<SolitaireBoard> solitaire_board);
    engine::Routine HintPoker(engine::Handle<SolitaireBoard> solitaire_board,
                              std::vector<engine::Handle<engine::Node>> objects);
};

}  // namespace cardeloom
