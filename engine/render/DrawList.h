// Turns the world's canvases into the ordered list of items the renderer draws, and the walk hit tests share.
#pragma once
#include <functional>
#include <vector>

#include "engine/render/Drawable.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"

namespace engine {

class World;

struct DrawList {
    std::vector<DrawItem> items;  // in drawing order: back to front
    Rect viewport;                // the first root canvas's reference rect on screen; outside it is letterbox
    int screenWidth = 0, screenHeight = 0;
};

// Root canvases (and nested canvases with overrideSorting) are drawn by sortingOrder, ties in hierarchy order;
// inside a canvas nodes are drawn depth-first in hierarchy order. Inactive nodes, disabled components, zero
// alpha and quads seen from the back are skipped. Applies the screen to the root canvases first.
DrawList BuildDrawList(World& world, const Screen& screen);

// One drawable in drawing order, with what the walk worked out for its node.
struct DrawVisit {
    const Node* node = nullptr;
    Component* component = nullptr;  // the component that is a Drawable
    const Drawable* drawable = nullptr;
    Mat4 matrix;       // node local units to screen pixels
    GroupState group;  // combined opacity groups
    int canvasOrder = 0;
    bool clipped = false;  // under a RectMask
    Rect clip;             // screen pixels: the intersection of the masks above
};

// Visits every drawable of active nodes under canvases in drawing order, zero alpha included (hit tests still
// see invisible graphics, as they should for transparent click areas).
void WalkDrawOrder(World& world, const Screen& screen, const std::function<void(const DrawVisit&)>& visit);

}  // namespace engine
