// A round hole: it opens over the whole screen, then closes smoothly onto its target's circle.
#pragma once
#include <array>

#include "tutorial/BaseTutorial.h"

namespace engine {
class Canvas;
}

namespace cardeloom {

class CircleTutorial : public BaseTutorial {
public:
    engine::Handle<engine::Node> _target;
    engine::Handle<engine::Canvas> canvas;
    engine::Vec2 center{0, 0};
    float diameter = 0;  // the radius aimed at, mask units
    float current = 0;   // the radius drawn, mask units
    std::array<engine::Vec2, 4> corners{};
    float yVelocity = 0;  // smoothing state, units per second

    static constexpr float kOpenRadius = 1920;
    static constexpr double kAimDelay = 0.1;    // seconds before the hole starts closing
    static constexpr float kSmoothTime = 0.2f;  // seconds
    static constexpr double kGrowSeconds = 0.5;

    void SetTarget(engine::Node* target, bool t, float local_scale) override;
    void StartHightLight(engine::Vec2 position, engine::Vec2 size) override;
    void LateUpdate() override;
    std::string TypeName() const override { return "CircleTutorial"; }

    // Moves current towards target as a critically damped spring, the way a camera eases after its subject.
    static float SmoothDamp(float current, float target, float& velocity, float smooth_time, float dt);

protected:
    bool RoundHole() const override { return true; }

private:
    enum class Phase { None, Waiting, Closing, Growing };
    Phase phase_ = Phase::None;
    float scale_ = 1;
    double elapsed_ = 0;
    float grow_to_ = 0;
};

}  // namespace cardeloom
