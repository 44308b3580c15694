// Things drawn on a canvas: the Graphic base (colour, raycast target, material) and Image (a sprite or a plain quad).
#pragma once
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Drawable.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Graphic : public Component, public Drawable {
public:
    Color color = Color::White();
    bool raycastTarget = true;  // hit by pointer input
    Material material = Material::Default;
    HoleMaskParams hole;  // node-local units; used by Material::HoleMask
    // When set, a hit inside RaycastRect counts only where this returns true for the node-local point: a mask
    // with a hole lets touches through the hole to what lies beneath.
    std::function<bool(Vec2 local)> raycastFilter;

    // Layout asks graphics for their natural size; 0 means none.
    virtual float preferredWidth() const { return 0; }
    virtual float preferredHeight() const { return 0; }
    // The rect hit tests use, in node-local units.
    virtual Rect RaycastRect() const;
    std::string TypeName() const override { return "Graphic"; }
};

class Image : public Graphic {
public:
    std::shared_ptr<const Sprite> sprite;  // null draws a plain quad in color
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;  // Simple and Filled: fit the sprite's aspect inside the rect
    bool fillCenter = true;       // Sliced: draw the middle slice
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;    // 0 fills from the left (or bottom), 1 from the right (or top)
    float fillAmount = 1;  // Filled: 0..1

    // Sizes the rect to the sprite's pixels at its pixels-per-unit.
    void SetNativeSize();
    float preferredWidth() const override;
    float preferredHeight() const override;

    void CollectDraw(DrawContext& ctx) const override;
    std::string TypeName() const override { return "Image"; }

    // The drawn rect in node-local units after preserveAspect.
    Rect DrawnRect() const;
};

}  // namespace engine
