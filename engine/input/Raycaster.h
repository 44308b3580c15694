// Hit tests by drawing order, and conversion of screen points into a node's own units.
#pragma once
#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/Screen.h"

namespace engine {

class World;
class Graphic;

// Graphics under a screen point, top-most first: raycast targets only, inside groups that block raycasts,
// facing the viewer, the point inside the quad (rotated quads included).
std::vector<Graphic*> RaycastAll(World& world, const Screen& screen, Vec2 screen_point);
// The top-most of them, or null.
Graphic* Raycast(World& world, const Screen& screen, Vec2 screen_point);

// Screen point to the node's local units through the inverse of its projection; false when the node is seen
// edge-on and no point maps.
bool ScreenPointToLocalPoint(const Node* node, Vec2 screen_point, Vec2& local);
bool RectangleContainsScreenPoint(const Node* node, Vec2 screen_point);
// Where the centre of a node's rect is on the screen; tests and the harness tap there.
Vec2 ScreenCenterOf(const Node* node);

}  // namespace engine
