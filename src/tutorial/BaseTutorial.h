// The mask of a button tutorial: a dark overlay with one hole, drawn by the hole-mask material from the
// properties "_Center", "_Width", "_Height" and "_Silder", which lets touches through the hole only.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}

namespace cardeloom {

// The side of the button on which the arrow stands.
enum class Direction { UP = 0, DOWN = 1, LEFT = 2, RIGHT = 3 };

class BaseTutorial : public engine::Component {
public:
    // Cuts the hole around the target's rect; with t, the rect also becomes the only place that takes touches.
    virtual void SetTarget(engine::Node* target, bool t, float local_scale);
    // Cuts the hole at a position and size in the mask's own units.
    virtual void StartHightLight(engine::Vec2 position, engine::Vec2 size);

    // The hole's material properties; names other than the four above are ignored.
    void SetFloat(const std::string& name, float value);
    void SetVector(const std::string& name, engine::Vec2 value);
    float GetFloat(const std::string& name) const;
    engine::Vec2 GetVector(const std::string& name) const;

    // The target's rect in the mask's units, as corners' bounds; false without a live, active target.
    bool TargetBounds(engine::Rect& bounds) const;
    // The mask's own size, the screen it covers, in its units.
    engine::Vec2 MaskSize() const;

    void Awake() override;
    void LateUpdate() override { ApplyMaterial(); }
    std::string TypeName() const override { return "BaseTutorial"; }

protected:
    virtual bool RoundHole() const { return false; }
    void ApplyMaterial();

    engine::Handle<engine::Node> input_target_;  // touches pass inside its rect only
    bool only_target_input_ = false;

private:
    bool TakesTouch(engine::Vec2 local) const;

    engine::Vec2 center_{0, 0};
    float width_ = 0, height_ = 0, silder_ = 0;
};

}  // namespace cardeloom
