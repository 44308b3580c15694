// Rebinding a screen's button: the action replaces whatever the button did before, so a screen that is
// started again never answers a click twice.
#pragma once
#include <functional>
#include <string>

namespace engine {
class Node;
}

namespace Corvinel {

// Nothing happens when the node is missing or carries no button. An empty action only clears the button.
void BindClick(engine::Node* node, std::function<void()> action);
// The same for the button at path below root (root itself for ""); a missing one is logged as a fault of root's prefab.
void BindClick(engine::Node* root, const std::string& path, std::function<void()> action);

}  // namespace Corvinel
