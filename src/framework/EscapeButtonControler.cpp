// The back action of the scene above the button: click the button when it can be clicked.
#include "framework/EscapeButtonControler.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "framework/ScenesManager/BaseScene.h"

namespace Corvinel::Helpers {

void EscapeButtonControler::Bind() {
    if (!node()) return;
    auto* button = node()->GetComponent<engine::Button>();
    auto* scene = node()->GetComponentInParent<ScenesManager::BaseScene>();
    if (!button || !scene) return;
    engine::Handle<engine::Button> target(button);
    scene->OnEscClick = [target] {
        auto* b = target.get();
        if (!b || !b->node() || !b->node()->activeInHierarchy() || !b->IsInteractable()) return;
        b->onClick.Invoke();
    };
}

}  // namespace Corvinel::Helpers
