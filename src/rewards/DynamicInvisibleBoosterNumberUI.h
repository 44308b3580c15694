// Shows its object only while its balance is above 0 (the wand's count badge, for one).
#pragma once
#include "rewards/BoosterBehaviour.h"

namespace cardeloom {

class DynamicInvisibleBoosterNumberUI : public BoosterBehaviour {
public:
    void Awake() override;
    void OnDestroy() override;
    void UpdateVisable();
    std::string TypeName() const override { return "DynamicInvisibleBoosterNumberUI"; }
};

}  // namespace cardeloom
