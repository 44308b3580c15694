// The base of the widgets that show one balance: the booster key they follow, set in the screen layout.
#pragma once
#include <string>

#include "engine/core/Component.h"

namespace cardeloom {

class BoosterBehaviour : public engine::Component {
public:
    std::string booster = "booster_coins";
};

}  // namespace cardeloom
