// A counter that shows its balance and jumps to every new value at once.
#pragma once
#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "rewards/BoosterBehaviour.h"

namespace cardeloom {

class StaticBoosterNumberUI : public BoosterBehaviour {
public:
    engine::Handle<engine::Label> number_label;  // its own label when not set
    int booster_number = 0;                      // the number shown

    void Awake() override;
    void OnDestroy() override;
    void UpdateBoosterNumber();
    std::string TypeName() const override { return "StaticBoosterNumberUI"; }
};

}  // namespace cardeloom
