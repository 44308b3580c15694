// Rebinding a screen's button: the action replaces whatever the button did before, so a screen that is
// started again never answers a click twice.
#pragma once
#include <functional>

namespace engine {
class Node;
}

namespace Corvinel {

// Nothing happens when the node is missing or carries no button.
void BindClick(engine::Node* node, std::function<void()> action);

}  // namespace Corvinel
