// Keeps the hole of a dark overlay image over a target node, so a tutorial can point at one button while the
// rest of the screen is dimmed. The image on the same node draws the overlay with the hole-mask material.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Node;

class HoleMask : public Component {
public:
    Handle<Node> target;  // the hole follows this node's rect; none: no hole
    bool circle = false;  // an ellipse inscribed in the hole's rect instead of the rect itself
    Vec2 padding{0, 0};   // extra units on each side of the target's rect

    // Follows a node's rect from now on.
    void Follow(Node* node);
    // Sets the hole to a centre and size in this node's local units and stops following any target.
    void SetHole(Vec2 center, Vec2 size, bool round);
    // Recomputes the hole from the target now; LateUpdate does it every frame.
    void Apply();

    void Start() override { Apply(); }
    void LateUpdate() override { Apply(); }
    std::string TypeName() const override { return "HoleMask"; }

private:
    bool manual_ = false;  // the hole was set by hand and stays where it was put
};

}  // namespace engine
