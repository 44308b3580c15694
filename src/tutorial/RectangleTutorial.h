// A rectangular hole that closes in from the whole screen onto its target and then follows it.
#pragma once
#include "tutorial/BaseTutorial.h"

namespace engine {
class Canvas;
}

namespace cardeloom {

class RectangleTutorial : public BaseTutorial {
public:
    engine::Handle<engine::Node> _target_rect_transform;
    engine::Handle<engine::Canvas> canvas;

    static constexpr double kShrinkSeconds = 0.5;

    void SetTarget(engine::Node* target, bool t, float local_scale) override;
    void StartHightLight(engine::Vec2 position, engine::Vec2 size) override;
    void LateUpdate() override;
    std::string TypeName() const override { return "RectangleTutorial"; }

private:
    float scale_ = 1;
    double elapsed_ = 0;  // seconds since SetTarget
    bool following_ = false;
};

}  // namespace cardeloom
