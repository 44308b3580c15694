// The one place screens replace a button's click action.
#include "framework/BindClick.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"

namespace Corvinel {

void BindClick(engine::Node* node, std::function<void()> action) {
    auto* button = node ? node->GetComponent<engine::Button>() : nullptr;
    if (!button) return;
    button->onClick.RemoveAllListeners();
    if (action) button->onClick.AddListener(std::move(action));
}

void BindClick(engine::Node* root, const std::string& path, std::function<void()> action) {
    engine::Node* node = root ? root->Find(path) : nullptr;
    // The button is checked here as well because the node form returns silently, and a missing one
    // must reach the warning below.
    if (node && node->GetComponent<engine::Button>()) return BindClick(node, std::move(action));
    engine::Log::Warning("{} has no button {}", root ? root->name() : std::string("(none)"), path);
}

}  // namespace Corvinel
