// Small pieces the reward animations share: their unit of length (100 reference pixels, measured from the
// centre of a screen's canvas, as the canvas scaler counts pixels per unit), instantiating the reward prefabs, text and
// button wiring, input holds and the flight of a token that backs off from its target and then lands on it.
#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"

namespace cardeloom {

class RewardEffects {
public:
    static constexpr float kUnit = 100;  // reference pixels per unit

    // The world position of a point given in units from the centre of the canvas that holds `under`.
    static engine::Vec3 Units(engine::Node* under, engine::Vec3 units);
    // World pixels of one unit on the canvas that holds `under`.
    static float UnitLength(engine::Node* under);
    // A random point of the unit disc scaled by (sx, sy), in units.
    static engine::Vec3 InsideDisc(float sx, float sy);

    // Instantiates the named prefab under parent; none (with a log line) when it is not loaded.
    static engine::Node* Create(const std::string& prefab, engine::Node* parent);
    // Sets the text of the label at path below node (the node itself for ""); false when there is none.
    static bool SetText(engine::Node* node, const std::string& path, const std::string& text);
    // The opacity group of the node, added when missing.
    static engine::CanvasGroup* Group(engine::Node* node);

    // Logs a warning about an odd table once per process, not on every use.
    static void WarnOnce(const std::string& what);

    // Blocks the table's input and the back key for seconds (the caller waits them out).
    static void HoldInput(double seconds);

    // Moves the node `away` units straight away from target (in the screen plane) in 0.2 s, then onto the
    // target in 0.2 s keeping its own depth; destroys it at the end when asked.
    static engine::TweenPtr FlyToTarget(engine::Node* node, engine::Vec3 target, float away, double delay,
                                        bool destroy);
    // Moves the node to end along a quadratic curve bent to one side, eased in-out sine.
    static engine::TweenPtr CurveTo(engine::Node* node, engine::Vec3 end, double duration);
};

}  // namespace cardeloom

namespace Corvinel::ScenesManager {
class BaseScene;
}

namespace cardeloom {
// The play screen: the base scene of the default scene manager, or none.
Corvinel::ScenesManager::BaseScene* RewardPlayScene();
}  // namespace cardeloom
