// Listens while it lives, also while its object is hidden.
#include "rewards/DynamicInvisibleBoosterNumberUI.h"

#include "engine/core/Node.h"
#include "rewards/BoosterHelper.h"

namespace cardeloom {

void DynamicInvisibleBoosterNumberUI::Awake() {
    BoosterHelper::AddBoosterListener(booster, this, [this] { UpdateVisable(); });
    UpdateVisable();
}

void DynamicInvisibleBoosterNumberUI::OnDestroy() { BoosterHelper::RemoveBoosterListener(this); }

void DynamicInvisibleBoosterNumberUI::UpdateVisable() {
    node()->SetActive(BoosterHelper::GetBoosterNumber(booster) > 0);
}

}  // namespace cardeloom
