// The loading screen put on the front manager while the game starts; it has no behaviour of its own.
#pragma once
#include "framework/ScenesManager/BaseScene.h"

namespace Corvinel::ScenesManager {

class LoadingScene : public BaseScene {
public:
    std::string TypeName() const override { return "LoadingScene"; }
};

}  // namespace Corvinel::ScenesManager
