// The marker on the root of the top bar, by which the reward animations find it.
#pragma once
#include <string>

#include "engine/core/Component.h"

namespace cardeloom {

class MainMenuUI : public engine::Component {
public:
    std::string TypeName() const override { return "MainMenuUI"; }
};

}  // namespace cardeloom
