// Toasts on the play screen: the mode message that opens a game and the new-goals notice of the missions.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Node.h"

namespace Corvinel::ScenesManager {
class BaseScene;
}

namespace cardeloom {

class MyEffectHelper {
public:
    static constexpr double kStay = 2.0;  // seconds the toast stays at full width

    // A toast at the height of start_position: widens in 0.5 s, stays, then slides away; the callback runs after.
    static void CreateMessage(Corvinel::ScenesManager::BaseScene* base_scene, engine::Node* start_position,
                              const std::string& string_message_label, const std::string& string_icon_label, float icon_width,
                              float icon_height, std::function<void()> callback);
    // The new-goals toast; its icon ends on the mission button, which then carries the mission marker.
    static void CreateDailyMission(Corvinel::ScenesManager::BaseScene* base_scene, engine::Node* start_position,
                                   engine::Node* daily_mission_transform, std::function<void()> callback);
};

}  // namespace cardeloom
