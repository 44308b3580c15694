// Badges and toasts: the red dot on a button with something new, the short message with an icon that slides
// in over a screen and leaves by itself, and the new-goals toast that marks the mission button.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Node.h"

namespace Corvinel::ScenesManager {
class BaseScene;
}

namespace cardeloom {

class MyEffectHelper {
public:
    static constexpr const char* kRedDot = "____________RedDot";
    static constexpr const char* kDailyMission = "____________DailyMission";
    static constexpr double kStay = 2.0;  // seconds the toast stays at full width

    // Adds a badge unless the button has one; with short_layer above 0 it draws (and takes taps) at that order.
    static void CreateRedDot(engine::Node* transform, engine::Vec2 localPosition, float local_scale,
                             int short_layer = 0);
    static void DestoryRedDot(engine::Node* transform);
    static bool HasRedDot(const engine::Node* transform);

    // A toast at the height of start_position: widens in 0.5 s, stays, then slides away; the callback runs after.
    // A tap anywhere during the first 2.5 s sends it away at once.
    static void CreateMessage(Corvinel::ScenesManager::BaseScene* base_scene, engine::Node* start_position,
                              const std::string& string_message_label, const std::string& string_icon_label,
                              float icon_width, float icon_height, std::function<void()> callback);
    // The new-goals toast; its icon ends on the mission button, which then carries the mission marker.
    static void CreateDailyMission(Corvinel::ScenesManager::BaseScene* base_scene, engine::Node* start_position,
                                   engine::Node* daily_mission_transform, std::function<void()> callback);
    static void DestoryDailyMission(engine::Node* daily_mission_transform);
};

}  // namespace cardeloom
