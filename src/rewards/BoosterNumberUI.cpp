// The amount widget is the first NumberUI among the children.
#include "rewards/BoosterNumberUI.h"

#include "engine/core/Node.h"
#include "rewards/NumberUI.h"

namespace cardeloom {

namespace {
// Finds the amount widget below this node and hands it the reward line or a rotation. The search
// goes child by child and takes the first hit; an empty line or a missing widget or icon is passed
// over without effect.
NumberUI* Amount(engine::Node* node) {
    for (engine::Node* child : node->children())
        if (auto* n = child->GetComponentInChildren<NumberUI>(true)) return n;
    return nullptr;
}
}  // namespace

void BoosterNumberUI::UpdateBoosterUI(const std::optional<BoosterConfig>& booster_config) {
    if (!booster_config) return;
    if (NumberUI* amount = Amount(node())) amount->UpdateNumberUI(*booster_config);
}

void BoosterNumberUI::UpdateRotate(engine::Vec3 localEulerAngles) {
    if (engine::Node* icon = node()->Find("icon")) icon->SetLocalEulerAngles(localEulerAngles);
    if (NumberUI* amount = Amount(node())) {
        amount->node()->SetLocalEulerAngles(localEulerAngles);
        // Reorders the amount only among the siblings under its own parent.
        amount->node()->SetAsFirstSibling();
    }
}

}  // namespace cardeloom
