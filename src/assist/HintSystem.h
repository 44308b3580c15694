// The hint button's system: counts every useful move, then shows each as ghost cards sliding from their
// pile to the target pile with a "move i of n" label; points at the stock when no move is left, and
// reports the game stuck when the stock and the waste are empty too.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"

namespace cardeloom {

class SolitaireBoard;
class DefaultStack;
class NormalPoker;

class HintSystem : public engine::Component {
public:
    static constexpr const char* string_hint_game_object = "hint_clone_object";

    bool hint_running = false;
    engine::Handle<engine::Node> hint_background;   // "hint_background_ui", with the text child "label"
    engine::Handle<engine::Node> stop_hint_button;  // "stop_hint_button"

    void StartHint(SolitaireBoard* solitaire_board);
    void StopHint();
    int HintNumbers(const SolitaireBoard* solitaire_board) const;
    void StartHintBackground();
    void StopHintBackground();
    void UpdateMoveLabel(int current, int total);
    void UpdateDrawLabel();
    static void DestroyRaycast(engine::Node* node);

    void Awake() override;
    std::string TypeName() const override { return "HintSystem"; }

private:
    void FindParts();
    void DestroyClone();
    void SetLabel(const std::string& text);
    engine::Routine StartHintRunning(engine::Handle<SolitaireBoard> solitaire_board);
    engine::Routine HintPoker(engine::Handle<SolitaireBoard> solitaire_board,
                              std::vector<engine::Handle<NormalPoker>> drag_pokers,
                              engine::Handle<DefaultStack> default_stack);
    engine::Routine BlinkStockRunning(engine::Handle<SolitaireBoard> solitaire_board);
};

}  // namespace cardeloom
