// A reward line's icon and amount (the prize wheel's segments use it): passes the line to its amount widget
// and can turn both to a segment's angle.
#pragma once
#include <optional>

#include "data/GameData.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace cardeloom {

class BoosterNumberUI : public engine::Component {
public:
    void UpdateBoosterUI(const std::optional<BoosterConfig>& booster_config);
    // Turns the "icon" child and the amount widget to the angles, and draws the amount first.
    void UpdateRotate(engine::Vec3 localEulerAngles);
    std::string TypeName() const override { return "BoosterNumberUI"; }
};

}  // namespace cardeloom
