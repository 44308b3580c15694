// A small scene builder for UI tests: a scaled root canvas and helpers that add images at given rects.
#pragma once
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Screen.h"

namespace uitest {

inline engine::Screen MakeScreen(int w, int h) {
    engine::Screen s;
    s.SetSize(w, h);
    return s;
}

// A root canvas with a scaler at the 1080 x 1920 reference.
inline engine::Node* MakeCanvas(engine::World& world, const std::string& name, int order = 0) {
    engine::Node* n = world.CreateNode(name);
    auto* c = n->AddComponent<engine::Canvas>();
    c->sortingOrder = order;
    n->AddComponent<engine::CanvasScaler>();
    return n;
}

// An image of size w x h whose centre sits at (x, y) in canvas units from the canvas centre.
inline engine::Image* AddImage(engine::Node* parent, const std::string& name, float x, float y, float w, float h) {
    engine::Node* n = parent->CreateChild(name);
    n->SetSizeDelta({w, h});
    n->SetAnchoredPosition({x, y});
    return n->AddComponent<engine::Image>();
}

}  // namespace uitest
