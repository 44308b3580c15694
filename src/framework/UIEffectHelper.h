// The topmost effect layers: overlay canvases at a given drawing order, scaled from 1080 x 1920, on which
// flying rewards and other effects are drawn above every screen.
#pragma once

namespace engine {
class Node;
}

namespace Corvinel::Helpers {

class UIEffectHelper {
public:
    // The overlay of that drawing order, created on first request; none without a world.
    static engine::Node* Get(int sorting_order);
};

}  // namespace Corvinel::Helpers
