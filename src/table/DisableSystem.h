// Input gating of the board: three timed locks (all card input, drags, undo) and named locks held by a pile
// while its card is dragged or by the board while a game finishes.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace cardeloom {

class DisableSystem : public engine::Component {
public:
    float disable_drag_duration = 0;  // seconds
    float disable_undo_duration = 0;  // seconds
    float disable_hand_duration = 0;  // seconds
    std::vector<std::string> disable_hand_guids;

    // Timed locks never shorten one already running: the longer wins.
    void Disable(float duration);
    void DisableDrag(float duration);
    void DisableUndo(float duration);
    void Disable(const std::string& guid);
    void Release(const std::string& guid);

    bool Available() const { return disable_hand_guids.empty() && disable_hand_duration <= 0; }
    bool AvailableDrag() const { return disable_drag_duration <= 0; }
    bool AvailableUndo() const { return disable_undo_duration <= 0; }
    // Closes the named locks; the timed ones run out by themselves.
    void Replay() { disable_hand_guids.clear(); }

    // Runs the timed locks down by seconds (the frame's duration).
    void Tick(float seconds);
    void Update() override;
    std::string TypeName() const override { return "DisableSystem"; }
};

}  // namespace cardeloom
