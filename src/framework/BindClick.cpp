// The one place screens replace a button's click action.
#include "framework/BindClick.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"

namespace Corvinel {

void BindClick(engine::Node* node, std::function<void()> action) {
    auto* button = node ? node->GetComponent<engine::Button>() : nullptr;
    if (!button) return;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(std::move(action));
}

}  // namespace Corvinel
