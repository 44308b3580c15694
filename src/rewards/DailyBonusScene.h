// The week of the daily bonus: seven day cells, today's cover shaken off to uncover its reward, and the reward
// screen that pays it plainly or five times the coins with a video (the first time without one).
#pragma once
#include <functional>
#include <vector>

#include "data/GameData.h"
#include "engine/core/Routine.h"
#include "framework/ScenesManager/BaseScene.h"

namespace cardeloom {

class DailyBonusScene : public Corvinel::ScenesManager::BaseScene {
public:
    static constexpr int reward_multiple = 5;
    using Week = std::vector<std::vector<BoosterConfig>>;
    // Receives what was collected; empty when the screen closed without collecting.
    using RewardCallback = std::function<void(const std::vector<BoosterConfig>&)>;

    static DailyBonusScene* Open(const Week& week, RewardCallback callback);
    void StartDailyBonus(const Week& week, RewardCallback callback);
    std::string TypeName() const override { return "DailyBonusScene"; }

    // Today's lines with the coins multiplied and the magic kept, for the video bonus.
    static std::vector<BoosterConfig> VideoLines(const std::vector<BoosterConfig>& today, int multiple);

private:
    engine::Routine UncoverRunning(engine::Handle<engine::Node> cell, std::vector<BoosterConfig> today);
    void OpenRewardScene(std::vector<engine::Handle<engine::Node>> items, std::vector<BoosterConfig> today);
    void Finish(const std::vector<BoosterConfig>& rewards);

    RewardCallback callback_;
    bool finished_ = false;
};

}  // namespace cardeloom
