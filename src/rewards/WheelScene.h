// The prize wheel screen: the table's segments on the wheel widget, the free spin or a spin for a video,
// the lock that holds the screen while the wheel turns, and the prize paid through the collect animation.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/ui/PrizeWheel.h"
#include "framework/ScenesManager/BaseScene.h"
#include "rewards/WheelConfig.h"

namespace cardeloom {

class WheelScene : public Corvinel::ScenesManager::BaseScene {
public:
    // Receives true after a prize was paid, false when the screen closed without a spin.
    using Callback = std::function<void(bool)>;

    static WheelScene* Open(const std::vector<WheelConfig>& configs, Callback callback);
    void StartWheel(const std::vector<WheelConfig>& configs, Callback callback);
    // A screen taken away without paying (the game cleared its screens) still answers its callback.
    void OnDestroy() override;
    std::string TypeName() const override { return "WheelScene"; }

    engine::PrizeWheel* Wheel() const;
    // A spin is under way or its prize is being paid: nothing on the screen answers.
    bool locked() const { return locked_; }

private:
    void FreeSpin();
    void VideoSpin();
    void CloseWheel();
    void UpdateButtons();
    void ShowLocked();
    void Tick();
    void OnSpinStop(int segment);
    engine::Routine PrizeRunning(int segment);
    void Finish(bool paid);

    std::vector<WheelConfig> configs_;
    Callback callback_;
    bool locked_ = false;
    bool free_spin_ = false;      // the spin under way is the day's free one
    bool video_pending_ = false;  // a video was asked for and has not answered
    bool finished_ = false;
};

}  // namespace cardeloom
