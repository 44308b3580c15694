// Canvases (drawing order roots), the scaler that fits the reference resolution to the screen, and opacity groups.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/ui/Screen.h"

namespace engine {

// A root canvas is drawn with its whole subtree in the order of sortingOrder (lower first). A nested canvas
// draws as part of its parent unless overrideSorting is set; then it is sorted among the root canvases with its
// own sortingOrder, which is how a raised card is drawn above everything on the table.
class Canvas : public Component {
public:
    int sortingOrder = 0;
    bool overrideSorting = false;

    // True when no enabled canvas lies above this one.
    bool IsRootCanvas() const;
    // The outermost enabled canvas at or above this one.
    Canvas* rootCanvas() const;
    // The order this canvas is drawn with: its own when root or overriding, else that of the canvas it draws in.
    int renderOrder() const;

    // Root canvases cover the screen: with a CanvasScaler the reference rect is fitted, else the canvas is the
    // screen itself at scale 1. Nested canvases are left alone.
    void ApplyScreen(const Screen& screen);
    // Applies the screen to every root canvas of the world; input, layout and drawing call it before they look.
    static void ApplyScreenToAll(World& world, const Screen& screen);
    // The enabled root canvases of the active nodes, in hierarchy order.
    static std::vector<Canvas*> Roots(const World& world);

    void OnEnable() override;
    std::string TypeName() const override { return "Canvas"; }
};

// Scales a root canvas so that the reference rect fits the screen by its limiting side; the renderer letterboxes
// the rest. The canvas node's sizeDelta becomes the reference size, its pivot is centred on the screen and its
// scale maps canvas units to screen pixels.
class CanvasScaler : public Component {
public:
    Vec2 referenceResolution{1080, 1920};
    float referencePixelsPerUnit = 100;  // sprite pixels per canvas unit at pixelsPerUnit 100

    // Canvas units to screen pixels, as last applied.
    float scaleFactor() const { return scale_factor_; }
    // Fits the node to the screen; called through Canvas::ApplyScreen.
    void Apply(const Screen& screen);
    // Where the reference rect lands on the screen, in screen pixels.
    static Rect Viewport(Vec2 reference, const Screen& screen);

    void OnEnable() override;

    std::string TypeName() const override { return "CanvasScaler"; }

private:
    float scale_factor_ = 1;
};

// Opacity and input switches for a subtree. Alpha multiplies down the tree; interactable and blocksRaycasts
// gate input. ignoreParentGroups cuts this group off from the groups above it.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    std::string TypeName() const override { return "CanvasGroup"; }
};

// The combined effect of every enabled group from a node up to the first group that ignores its parents.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState GroupStateOf(const Node* node);

}  // namespace engine
