// Timed and named input locks of the board.
#include "table/DisableSystem.h"

#include <algorithm>

#include "engine/core/Pacing.h"
#include "engine/core/Time.h"

namespace cardeloom {

void DisableSystem::Disable(float duration) { disable_hand_duration = std::max(disable_hand_duration, duration); }
void DisableSystem::DisableDrag(float duration) { disable_drag_duration = std::max(disable_drag_duration, duration); }
void DisableSystem::DisableUndo(float duration) { disable_undo_duration = std::max(disable_undo_duration, duration); }

void DisableSystem::Disable(const std::string& guid) {
    if (std::find(disable_hand_guids.begin(), disable_hand_guids.end(), guid) == disable_hand_guids.end())
        disable_hand_guids.push_back(guid);
}

void DisableSystem::Release(const std::string& guid) { std::erase(disable_hand_guids, guid); }

void DisableSystem::Tick(float seconds) {
    disable_drag_duration = std::max(0.f, disable_drag_duration - seconds);
    disable_undo_duration = std::max(0.f, disable_undo_duration - seconds);
    disable_hand_duration = std::max(0.f, disable_hand_duration - seconds);
}

void DisableSystem::Update() {
    Tick(float(engine::Time::deltaTime()));
    // Wake the idle loop when the nearest timed lock runs out, so input is taken again on time.
    for (float left : {disable_drag_duration, disable_undo_duration, disable_hand_duration})
        if (left > 0) engine::Pacing::RequestWakeIn(left);
}

}  // namespace cardeloom
