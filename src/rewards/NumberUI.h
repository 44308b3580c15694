// The amount widgets of reward lines: a base that takes a line, the plain and the "x"-prefixed amount.
#pragma once
#include <string>

#include "data/GameData.h"
#include "engine/core/Component.h"

namespace cardeloom {

class NumberUI : public engine::Component {
public:
    virtual void UpdateNumberUI(const BoosterConfig& booster_config) = 0;

protected:
    // The first child's label, else the object's own.
    void SetFirstText(const std::string& text);
};

}  // namespace cardeloom
