// Switching a widget's looks by activating one of its "state_N" children.
#include "framework/StateLook.h"

#include <string>

#include "engine/core/Node.h"

namespace Corvinel {

void SetStateLook(engine::Node* widget, int state) {
    if (!widget) return;
    const std::string shown = "state_" + std::to_string(state);
    for (engine::Node* child : widget->children())
        if (child->name().rfind("state_", 0) == 0) child->SetActive(child->name() == shown);
}

}  // namespace Corvinel
