// The mask writes its properties into the overlay image's hole every frame, after the target has moved.
#include "tutorial/BaseTutorial.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/ui/Graphic.h"

namespace cardeloom {

// Holds the hole's centre and size in plain fields, copies them to the overlay image and decides
// which touches the overlay keeps. The setters and LateUpdate all end in ApplyMaterial, so the
// image follows the fields. Touches are judged by the target's current rect and not by the hole,
// so a derived class has to keep the two in step. The two methods here do nothing and leave the
// placing of the hole to overrides.
void BaseTutorial::SetTarget(engine::Node*, bool, float) {}
void BaseTutorial::StartHightLight(engine::Vec2, engine::Vec2) {}

void BaseTutorial::Awake() {
    engine::Handle<BaseTutorial> self(this);
    if (auto* image = GetComponent<engine::Image>()) {
        image->raycastTarget = true;
        // True means that the overlay takes the touch, which is also the answer once this
        // component is gone.
        image->raycastFilter = [self](engine::Vec2 local) { return !self || self->TakesTouch(local); };
    }
    ApplyMaterial();
}

void BaseTutorial::SetFloat(const std::string& name, float value) {
    if (name == "_Width") width_ = value;
    else if (name == "_Height") height_ = value;
    else if (name == "_Silder") silder_ = value;
    ApplyMaterial();
}

void BaseTutorial::SetVector(const std::string& name, engine::Vec2 value) {
    if (name == "_Center") center_ = value;
    ApplyMaterial();
}

float BaseTutorial::GetFloat(const std::string& name) const {
    if (name == "_Width") return width_;
    if (name == "_Height") return height_;
    if (name == "_Silder") return silder_;
    return 0;
}

engine::Vec2 BaseTutorial::GetVector(const std::string& name) const {
    return name == "_Center" ? center_ : engine::Vec2{};
}

engine::Vec2 BaseTutorial::MaskSize() const {
    // The overlay reaches past its canvas; the screen is the canvas it lies on.
    engine::Node* screen = node()->parent() ? node()->parent() : node();
    engine::Rect r = screen->LocalRect();
    return {r.width, r.height};
}

bool BaseTutorial::TargetBounds(engine::Rect& bounds) const {
    engine::Node* t = input_target_.get();
    if (!t || !t->activeInHierarchy() || t->IsDestroying()) return false;
    engine::Rect r = t->LocalRect();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    // All four corners are converted, since a rotated target needs the box around them: a 100 by
    // 100 square turned by 45 degrees gives about 141 by 141.
    for (engine::Vec2 c : {r.min(), engine::Vec2{r.x + r.width, r.y}, r.max(), engine::Vec2{r.x, r.y + r.height}}) {
        engine::Vec3 p = node()->InverseTransformPoint(t->TransformPoint(engine::Vec3(c)));
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    bounds = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

bool BaseTutorial::TakesTouch(engine::Vec2 local) const {
    // A missing or hidden target leaves nothing to press: the mask takes every touch.
    engine::Rect bounds;
    if (!only_target_input_ || !TargetBounds(bounds)) return true;
    // Inside the target the answer is false, so the touch passes through to what lies below.
    return !bounds.Contains(local);
}

void BaseTutorial::ApplyMaterial() {
    auto* image = GetComponent<engine::Image>();
    if (!image) return;
    image->material = engine::Material::HoleMask;
    // A round hole uses silder_ as its radius, so 50 gives a hole 100 across; width_ and height_
    // are then ignored.
    if (RoundHole()) image->hole = {center_, {2 * silder_, 2 * silder_}, true};
    else image->hole = {center_, {width_, height_}, false};
}

}  // namespace cardeloom
