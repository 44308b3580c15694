// Switches the whole application's pointer input off while any part of the interface declares itself busy.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/input/EventSystem.h"
#include "framework/SingletonBehaviour.h"

namespace Corvinel::Helpers {

class HandSystemHelper : public SingletonBehaviour<HandSystemHelper> {
public:
    std::vector<std::string> disable_busys;
    engine::Handle<engine::EventSystem> event_system;

    void AppendBusy(const std::string& key);
    void RemoveBusy(const std::string& key);
    void ClearBusy();
    // The pointer dispatcher is active exactly when no key is busy.
    void UpdateSystem();
    // Makes the step queue's busy tokens go through this helper.
    static void Install();

    void Awake() override;
    std::string TypeName() const override { return "HandSystemHelper"; }
};

}  // namespace Corvinel::Helpers
