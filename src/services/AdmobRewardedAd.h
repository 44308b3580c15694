// Rewarded videos: first request 30 s after creation, a failed load retried after 60 s, the next video asked
// for as soon as one closes. The caller hears 0.2 s after the close whether the reward was earned.
#pragma once
#include "services/AdmobBase.h"

namespace cardeloom {

class AdmobRewardedAd : public AdmobBase {
public:
    static constexpr float kFirstRequest = 30, kRetry = 60, kAnswerDelay = 0.2f;  // seconds

    using AdmobBase::AdmobBase;
    bool completed = false;  // the reward was earned in the current show
    std::unique_ptr<AdObject> rewardBasedVideo;
    std::function<void(bool)> reward_notifier;

    void Begin() override;
    void RequestAd() override;
    bool IsReady() const override;
    void DestoryAd() override;
    bool ShowAd(std::function<void(bool)> callback) override;

private:
    void OnClosed();
};

}  // namespace cardeloom
