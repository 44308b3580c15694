// The rating dialog: five stars, a rate button that wakes once a star is picked, and a close button. Five
// stars go to the store page; fewer open the complaint dialog.
#pragma once
#include <functional>

#include "framework/ScenesManager/BaseScene.h"

namespace cardeloom {

class RateScene : public Corvinel::ScenesManager::BaseScene {
public:
    static constexpr float kStoreWait = 0.5f;  // seconds before the store opens, and again before the dialog goes

    // Wires the dialog; callback runs when a rating is finished (not when the dialog is closed).
    void StartRate(std::function<void()> callback);
    std::string TypeName() const override { return "RateScene"; }

private:
    void Picked(int n);
    void Rate(int n);
    engine::Routine StoreRunning(engine::Handle<Corvinel::ScenesManager::BaseScene> waiting);

    std::function<void()> callback_;
};

}  // namespace cardeloom
