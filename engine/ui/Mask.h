// Clips a subtree to its node's rect on screen (scroll lists); masked-away parts are neither drawn nor hit.
#pragma once
#include "engine/core/Component.h"

namespace engine {

// The clip is the screen-aligned bounds of the node's rect; nested masks intersect.
class RectMask : public Component {
public:
    std::string TypeName() const override { return "RectMask"; }
};

}  // namespace engine
