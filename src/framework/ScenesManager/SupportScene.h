// The notice shown over everything while the window's shape is not supported; no behaviour of its own.
#pragma once
#include "framework/ScenesManager/BaseScene.h"

namespace Corvinel::ScenesManager {

class SupportScene : public BaseScene {
public:
    std::string TypeName() const override { return "SupportScene"; }
};

}  // namespace Corvinel::ScenesManager
