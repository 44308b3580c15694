// Registers with the balance listeners for its own lifetime.
#include "rewards/StaticBoosterNumberUI.h"

#include "framework/StringExtension.h"
#include "rewards/BoosterHelper.h"

namespace cardeloom {

// Looks for a label on its own node when none was assigned. The listener holds a raw this, so
// OnDestroy must remove it before the object is gone. The direct update shows the balance before
// any change is announced.
void StaticBoosterNumberUI::Awake() {
    if (!number_label) number_label = node()->GetComponent<engine::Label>();
    BoosterHelper::AddBoosterListener(booster, this, [this] { UpdateBoosterNumber(); });
    UpdateBoosterNumber();
}

void StaticBoosterNumberUI::OnDestroy() { BoosterHelper::RemoveBoosterListener(this); }

void StaticBoosterNumberUI::UpdateBoosterNumber() {
    booster_number = BoosterHelper::GetBoosterNumber(booster);
    if (number_label) number_label->text = Corvinel::Extensions::StringExtension::ToLongString(booster_number);
}

}  // namespace cardeloom
